// Work on the names of files rather than on their bytes: what size the file under a name
// has, and putting
// a finished file under its final name in one step. Not for reading or writing: TFileStream.
#pragma once

#include <cstdint>
#include <string>

namespace rtl {

// The size of the regular file Name (through a link too) as it stands, without opening it;
// -1 when there is none: missing, a folder, a FIFO, a device. Why, if given, then says which.
std::int64_t RegularFileSize(const std::string& Name, std::string* Why = nullptr);

// Gives the file OldName the name NewName in one step, in the same folder, so that nobody
// ever sees NewName half written. An existing NewName is replaced only when Replace; without
// it the call fails rather than overwrite. Returns whether the file now goes by NewName; the
// new name is on the disk by then as far as the system lets us make sure.
bool RenameFile(const std::string& OldName, const std::string& NewName, bool Replace);

} // namespace rtl
