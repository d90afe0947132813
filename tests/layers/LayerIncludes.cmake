# Fails, naming the file and the line, when a source names a header of a layer it sits above or
# beside: src/snf/ none of cli/, the programs' folders, window/ or the terminal (rtl/Console.h,
# <iostream>, <termios.h>); src/cli/ none of snf/ or the programs'; with WINDOW_WITHOUT_CLI,
# src/window/ none of cli/. Relative spellings ("../cli/X.h") count too.
#   cmake -D ROOT=<source folder> [-D WINDOW_WITHOUT_CLI=ON] -P LayerIncludes.cmake
set(include "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?")
set(engine_sees "${include}(cli|snfsplit|snfjoin|window)/|${include}rtl/Console\\.h|${include}(iostream|termios\\.h)>")
set(shell_sees "${include}(snf|snfsplit|snfjoin)/")
set(window_sees "${include}cli/")

set(rules engine_sees:src/snf shell_sees:src/cli)
if(WINDOW_WITHOUT_CLI)
  list(APPEND rules window_sees:src/window)
endif()
set(found)
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" rule ${rule})
  list(GET rule 0 pattern)
  list(GET rule 1 folder)
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown ${ROOT} ${source})
    file(STRINGS ${source} lines REGEX "${${pattern}}")
    foreach(line IN LISTS lines)
      list(APPEND found "${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "A header of a layer out of reach:\n${found}")
endif()
