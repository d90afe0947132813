# Fails, naming the file and the line, when a source outside src/forms/qt/ and src/forms/win32/
# includes a header of either backend or of Qt. Tests may (their targets say so); the program's
# own sources may not.
#   cmake -D ROOT=<source folder> -P BackendIncludes.cmake
file(GLOB_RECURSE sources ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.cpp)
list(FILTER sources EXCLUDE REGEX "^${ROOT}/src/forms/(qt|win32)/")
set(found)
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?(qt|win32|Qt[A-Za-z]*)/|^[ \t]*#[ \t]*include[ \t]*<Q")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH shown ${ROOT} ${source})
    list(APPEND found "${shown}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" found)
  message(FATAL_ERROR "A backend's header outside its backend:\n${found}")
endif()
