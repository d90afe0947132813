#include "rtl/FileNames.h"

#include "rtl/WideText.h"

#include <windows.h>

namespace rtl {

std::int64_t RegularFileSize(const std::string& Name) {
    WIN32_FILE_ATTRIBUTE_DATA Data{};
    if (!::GetFileAttributesExW(WideFileName(Name).c_str(), GetFileExInfoStandard, &Data) ||
        (Data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return -1;
    return static_cast<std::int64_t>(Data.nFileSizeHigh) << 32 | Data.nFileSizeLow;
}

bool RenameFile(const std::string& OldName, const std::string& NewName, bool Replace) {
    // Write-through: the call returns once the new name is on the disk.
    DWORD Flags = MOVEFILE_WRITE_THROUGH;
    if (Replace)
        Flags |= MOVEFILE_REPLACE_EXISTING;
    return ::MoveFileExW(WideFileName(OldName).c_str(), WideFileName(NewName).c_str(), Flags) != 0;
}

} // namespace rtl
