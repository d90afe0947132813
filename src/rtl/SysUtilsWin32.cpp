/*
 * The calls that take a TFolder join its prefix to the name and pass the full path on, relying on
 * the handle In holds to keep that path leading to the same folder.
 */
#include "rtl/SysUtils.h"

#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

bool CreateDir(const TFolder& In, const std::string& Dir) {
    return ::CreateDirectoryW(WideFileName(In.FullName(Dir)).c_str(), nullptr) != 0;
}

bool RemoveFile(const TFolder& In, const std::string& FileName) {
    return ::DeleteFileW(WideFileName(In.FullName(FileName)).c_str()) != 0;
}

bool NameTaken(const TFolder& In, const std::string& FileName) {
    // Attributes of a link itself, not of what it points to.
    return ::GetFileAttributesW(WideFileName(In.FullName(FileName)).c_str()) !=
           INVALID_FILE_ATTRIBUTES;
}

bool DirectoryExists(const std::string& Dir) {
    const DWORD Attributes = ::GetFileAttributesW(WideFileName(Dir).c_str());
    // The invalid value has every bit set, so it would pass the folder test by itself.
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

unsigned UsableCores() {
    DWORD_PTR Process = 0, System = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &Process, &System) || Process == 0)
        return 1;
    unsigned Count = 0;
    // Each step clears the lowest set bit: 1011 goes to 1010, 1000, 0, which counts 3.
    for (; Process != 0; Process &= Process - 1)
        ++Count;
    return Count;
}

} // namespace rtl
