// The names a folder holds, read whole or not at all: a listing cut short by an error is an
// error, never a smaller folder. Not for what the names are: rtl/FileNames.h.
#pragma once

#include <functional>
#include <string>

namespace rtl {

// Calls Each with every name in Folder but "." and "..", in UTF-8, in the order the system
// gives them. Throws EFOpenError naming Folder, with the system's reason, when it cannot be
// opened or read to its end (names already handed to Each may then be only some of them).
void ForEachFolderName(const std::string& Folder,
                       const std::function<void(const std::string& Name)>& Each);

} // namespace rtl
