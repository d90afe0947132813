// `snfsplit --salvage` and `snfsplit --list --salvage` over each archive given: the clips
// found by their own RIFF headers, written or listed, and each archive's outcome said as
// snfsplit says it. The finding and writing is the engine's (snf/SalvageArchive.h).
#pragma once

#include "cli/ProgramShell.h"
#include "snfsplit/SplitArguments.h"

namespace cli {

// Lists (Arguments.List) or writes the clips of each of Arguments.Archives and returns the
// status: ExitFailed when any archive cannot be read, holds no clip, holds more than
// snf::MaxEntryCount (those are done, the rest left out) or (writing) ends inside a clip,
// ExitOk otherwise. A stop request ends the process, once the clip it cut short is gone.
int SalvageArchives(TProgramShell& Shell, const TSplitArguments& Arguments);

} // namespace cli
