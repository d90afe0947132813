#include "rtl/SysUtils.h"

#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

bool CreateDir(const std::string& Dir) {
    return ::mkdir(Dir.c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& FileName) {
    return ::unlink(FileName.c_str()) == 0;
}

} // namespace rtl
