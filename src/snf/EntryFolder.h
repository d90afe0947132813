// The other way round from UnpackFolder: the numbered entry files 1.wav, 2.wav, ... that a
// folder holds, in the order they go into an archive.
#pragma once

#include "snf/EntryFiles.h"

#include <string>

namespace snf {

// Folder's 1.wav, 2.wav, ... N.wav, N being the highest number there; other names (0.wav,
// 01.wav, x.wav, notes.txt) are not entries and are left out. Throws rtl::EFileError
// "Missing file" naming the first number absent below N, and rtl::EFOpenError naming Folder
// when it cannot be listed, or not to its end. Only a folder that holds nothing numbered gives
// no files.
TEntryFiles NumberedEntryFiles(const std::string& Folder);

} // namespace snf
