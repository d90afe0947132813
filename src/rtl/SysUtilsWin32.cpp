#include "rtl/SysUtils.h"

#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

bool CreateDir(const std::string& Dir) {
    return ::CreateDirectoryW(WideFileName(Dir).c_str(), nullptr) != 0;
}

bool RemoveFile(const std::string& FileName) {
    return ::DeleteFileW(WideFileName(FileName).c_str()) != 0;
}

} // namespace rtl
