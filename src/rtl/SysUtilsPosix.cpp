/*
 * Turns single POSIX calls into yes-or-no answers; the cause of a failure stays in errno.
 */
#include "rtl/SysUtils.h"

#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

bool CreateDir(const std::string& Dir) {
    // False for a folder that already exists, too; the umask trims 0777.
    return ::mkdir(Dir.c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& FileName) {
    return ::unlink(FileName.c_str()) == 0;
}

bool NameTaken(const std::string& FileName) {
    struct stat St {};
    return ::lstat(FileName.c_str(), &St) == 0;
}

bool DirectoryExists(const std::string& Dir) {
    struct stat St {};
    return ::stat(Dir.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

} // namespace rtl
