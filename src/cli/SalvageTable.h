// What `snfsplit --list --salvage` prints: the clips an archive's own RIFF headers show, and
// the bytes between them that belong to no clip, found as `snfsplit --salvage` finds them.
#pragma once

#include "cli/HeadReader.h"
#include "cli/WaveFormat.h"
#include "unpack/ClipScanner.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace cli {

// The sound of a clip the scan found, read through Heads: its head only.
std::optional<TWaveFormat> ClipFormat(THeadReader& Heads, const unpack::TFoundSpan& Clip);

// Prints a line naming the archive, a line of column names, then in file order one line per
// clip (its number, offset, length in the file, and the sound's format; "cut short" and the
// length its RIFF size says where the file ends first) and one per gap (a "*" for its number,
// its offset and length), then the totals: clips, their bytes, seconds of sound (and how many
// clips have no known length, where some have none), bytes in no clip. Reads the clips' heads
// only, never their samples. Throws rtl::Exception where the archive cannot be opened or
// read, before printing anything in the first case.
void PrintSalvageTable(const std::string& ArchivePath, std::ostream& Out);

} // namespace cli
