#include "rtl/SysUtils.h"

#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

bool CreateDir(const std::string& Dir) {
    return ::CreateDirectoryW(WideFileName(Dir).c_str(), nullptr) != 0;
}

} // namespace rtl
