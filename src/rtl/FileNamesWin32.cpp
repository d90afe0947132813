#include "rtl/FileNames.h"

#include "rtl/SystemError.h"
#include "rtl/WideText.h"

#include <utility>

#include <windows.h>

namespace rtl {

std::int64_t RegularFileSize(const std::string& Name, std::string* Why) {
    WIN32_FILE_ATTRIBUTE_DATA Data{};
    std::string Refusal;
    if (!::GetFileAttributesExW(WideFileName(Name).c_str(), GetFileExInfoStandard, &Data))
        Refusal = LastFileNameReason(Name);
    else if ((Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        Refusal = IsAFolder;
    else if ((Data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0)
        Refusal = NotARegularFile;
    else
        return static_cast<std::int64_t>(Data.nFileSizeHigh) << 32 | Data.nFileSizeLow;
    if (Why)
        *Why = std::move(Refusal);
    return -1;
}

bool RenameFile(const std::string& OldName, const std::string& NewName, bool Replace) {
    // Write-through: the call returns once the new name is on the disk.
    DWORD Flags = MOVEFILE_WRITE_THROUGH;
    if (Replace)
        Flags |= MOVEFILE_REPLACE_EXISTING;
    return ::MoveFileExW(WideFileName(OldName).c_str(), WideFileName(NewName).c_str(), Flags) != 0;
}

} // namespace rtl
