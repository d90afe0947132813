#include "FolderReadFake.h"

#include <cerrno>

#include <dirent.h>
#include <dlfcn.h>

// Defined in the program, this wins over the C library's for every call the engine makes.
extern "C" struct dirent* readdir(DIR* Dir) {
    using snftest::TFolderReadFake;
    using TReaddir = struct dirent* (*)(DIR*);
    static const auto Real = reinterpret_cast<TReaddir>(::dlsym(RTLD_NEXT, "readdir"));
    if (++TFolderReadFake::Calls == TFolderReadFake::FailAt) {
        errno = TFolderReadFake::FailCode;
        return nullptr;
    }
    return Real(Dir);
}
