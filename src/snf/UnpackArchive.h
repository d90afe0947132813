// Splits one SNF archive into numbered .wav files in a folder beside it. Knows nothing of
// windows: the caller passes whatever shows the progress.
#pragma once

#include "rtl/ProgressDisplay.h"
#include "snf/UnpackOptions.h"

#include <string>

namespace snf {

// The folder the entries of ArchivePath go into: the archive's full name followed by "__".
std::string UnpackFolder(const std::string& ArchivePath);

// Writes entry k of the archive as <UnpackFolder>/k.wav, setting Progress's range to
// 0..EntryCount first and its position to k after each entry. Throws rtl::Exception with the
// failure's message; files finished before it stay, and nothing is left open. A stop request
// (rtl/Interrupt.h) ends it with rtl::EInterrupted and removes the entry file it was writing.
void UnpackArchive(const std::string& ArchivePath, rtl::IProgressDisplay& Progress);

// The folder for ArchivePath made inside Directory instead: Directory/<archive's name>__.
std::string UnpackFolder(const std::string& ArchivePath, const std::string& Directory);

// The same run with the command line's choices. The folder is made only once the archive has
// opened and the chosen entries are known to be there, so that nothing is left behind for an
// archive that cannot be read; the call above makes it first, as the window always has. With
// default options the entries, the progress and the end are those of the call above.
// Progress runs over the chosen entries. A chosen number the archive does not hold fails the
// run with "no entry K (it holds N)" before anything is written.
void UnpackArchive(const std::string& ArchivePath, const TUnpackOptions& Options,
                   rtl::IProgressDisplay& Progress);

} // namespace snf
