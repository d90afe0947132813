/*
 * The calls that take a TFolder resolve names against its handle, so a held folder is still the
 * one used after it is renamed, while an unheld one means the current folder.
 */
#include "rtl/SysUtils.h"

#include <algorithm>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

bool CreateDir(const TFolder& In, const std::string& Dir) {
    return ::mkdirat(In.Handle(), Dir.c_str(), 0777) == 0;
}

bool RemoveFile(const TFolder& In, const std::string& FileName) {
    // Without AT_REMOVEDIR a folder is refused, even an empty one.
    return ::unlinkat(In.Handle(), FileName.c_str(), 0) == 0;
}

bool NameTaken(const TFolder& In, const std::string& FileName) {
    struct stat St {};
    return ::fstatat(In.Handle(), FileName.c_str(), &St, AT_SYMLINK_NOFOLLOW) == 0;
}

bool DirectoryExists(const std::string& Dir) {
    struct stat St {};
    return ::stat(Dir.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

unsigned UsableCores() {
    cpu_set_t Set;
    CPU_ZERO(&Set);
    if (::sched_getaffinity(0, sizeof Set, &Set) != 0)
        return 1;
    return static_cast<unsigned>(std::max(CPU_COUNT(&Set), 1));
}

} // namespace rtl
