# Cross-builds the Windows programs with mingw-w64 and runs what the build runs (test discovery,
# the tests) under Wine:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: GCC 12's win32 model has no std::mutex, which GoogleTest needs.
set(snf_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${snf_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${snf_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${snf_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${snf_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C, C++ and thread run-times go into each exe: it runs on a bare Windows with no mingw
# DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine quietly, in a prefix of this build's own, so no test touches the user's ~/.wine; the
# first run makes it. LC_ALL picks UTF-8 for the names Wine gives the Linux files, whatever
# locale the caller has (or none).
set(SNF_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix the tests run in")
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${SNF_WINEPREFIX} WINEDEBUG=-all LC_ALL=C.UTF-8
                                  wine)
