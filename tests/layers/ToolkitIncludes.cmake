# Fails, naming the file and the line, when a program source includes a toolkit's header outside
# its place: Qt's only in src/window/qt/, the Windows API's only in src/window/win32/ and in the
# *Win32.cpp files of the other layers. Tests may (their targets say so), and so may the window
# program's benchmark, which drives the Qt window.
#   cmake -D ROOT=<source folder> -P ToolkitIncludes.cmake
file(GLOB_RECURSE sources ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.cpp)
set(qt_header "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*>|([^\">]*/)?qt/)")
set(win_header "^[ \t]*#[ \t]*include[ \t]*[<\"](windows|win[a-z]+|commctrl|commdlg|dlgs|shellapi|shlobj|shlwapi|uxtheme|dwmapi)\\.h[\">]|^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?win32/")
set(found)
foreach(source IN LISTS sources)
  file(RELATIVE_PATH shown ${ROOT} ${source})
  set(rules)
  if(NOT shown MATCHES "^src/window/qt/" AND NOT shown STREQUAL "bench/WindowBench.cpp")
    list(APPEND rules qt_header)
  endif()
  if(NOT shown MATCHES "^src/window/win32/" AND NOT shown MATCHES "Win32\\.cpp$")
    list(APPEND rules win_header)
  endif()
  foreach(rule IN LISTS rules)
    file(STRINGS ${source} lines REGEX "${${rule}}")
    foreach(line IN LISTS lines)
      list(APPEND found "${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "A toolkit's header outside its folder:\n${found}")
endif()
