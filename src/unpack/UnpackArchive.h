// Splits one SNF archive into numbered .wav files in a folder beside it. Knows nothing of
// windows: the caller passes whatever shows the progress.
#pragma once

#include "unpack/ProgressDisplay.h"

#include <string>

namespace unpack {

// The folder the entries of ArchivePath go into: the archive's full name followed by "__".
std::string UnpackFolder(const std::string& ArchivePath);

// Writes entry k of the archive as <UnpackFolder>/k.wav, setting Progress's range to
// 0..EntryCount first and its position to k after each entry. Throws rtl::Exception with the
// failure's message; files finished before it stay, and nothing is left open. A stop request
// (rtl/Interrupt.h) ends it with rtl::EInterrupted and removes the entry file it was writing.
void UnpackArchive(const std::string& ArchivePath, IProgressDisplay& Progress);

} // namespace unpack
