#include "rtl/SysUtils.h"

#include <sys/stat.h>

namespace rtl {

bool CreateDir(const std::string& Dir) {
    return ::mkdir(Dir.c_str(), 0777) == 0;
}

} // namespace rtl
