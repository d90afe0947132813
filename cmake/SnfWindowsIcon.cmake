# A Windows icon made from an SVG at build time: the sizes the shell asks for, from the small
# list views to the 256 px of large icon views and high-dpi taskbars (that one stored as PNG,
# as Windows expects it). Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
#   snf_windows_icon(<svg> <ico>)
find_program(SNF_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SNF_ICOTOOL icotool REQUIRED)
function(snf_windows_icon svg ico)
  get_filename_component(name ${ico} NAME_WE)
  set(pngs ${CMAKE_CURRENT_BINARY_DIR}/${name}-png)
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${pngs})
  set(images)
  foreach(size 16 24 32 48 256)
    list(APPEND commands COMMAND ${SNF_RSVG_CONVERT} -w ${size} -h ${size} ${svg} -o ${pngs}/${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${ico} ${commands}
    COMMAND ${SNF_ICOTOOL} -c -o ${ico} ${pngs}/16.png ${pngs}/24.png ${pngs}/32.png ${pngs}/48.png
            --raw=${pngs}/256.png
    DEPENDS ${svg} VERBATIM)
endfunction()
