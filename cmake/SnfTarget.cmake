# Warning flags shared by every target of our own; -Werror only when asked (CI).
function(snf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion)
  if(SNF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A command-line program: main.cpp of the calling folder over the library parts, made in
# <build>/src beside the other programs (where the tests, bench/ and tools/run.sh find them),
# installed with its manual page and, off Windows, its bash completion.
#   snf_command_line_program(<name> <parts library>)
function(snf_command_line_program name parts)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${parts})
  target_compile_definitions(${name} PRIVATE SNF_VERSION="${PROJECT_VERSION}")
  snf_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/src)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/man/${name}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_SOURCE_DIR}/data/completion/${name}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  endif()
endfunction()
