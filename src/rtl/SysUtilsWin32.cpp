/*
 * Hands each UTF-8 name through WideFileName to one wide system call and reduces the outcome to
 * true or false.
 */
#include "rtl/SysUtils.h"

#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

bool CreateDir(const std::string& Dir) {
    return ::CreateDirectoryW(WideFileName(Dir).c_str(), nullptr) != 0;
}

bool RemoveFile(const std::string& FileName) {
    // A file marked read-only is refused here, whereas POSIX unlink goes by the folder's
    // permissions.
    return ::DeleteFileW(WideFileName(FileName).c_str()) != 0;
}

bool NameTaken(const std::string& FileName) {
    // Attributes of a link itself, not of what it points to.
    return ::GetFileAttributesW(WideFileName(FileName).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool DirectoryExists(const std::string& Dir) {
    const DWORD Attributes = ::GetFileAttributesW(WideFileName(Dir).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
    // test a missing name would pass as a folder.
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace rtl
