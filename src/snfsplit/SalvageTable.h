// What `snfsplit --list --salvage` prints: the clips an archive's own RIFF headers show, and
// the bytes between them that belong to no clip, found as `snfsplit --salvage` finds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace cli {

// What a salvage listing found, for the status: the clips listed, and where the first one left
// out begins, for a file of more clips than an archive holds.
struct TSalvageListed {
    std::size_t Clips = 0;
    std::optional<std::int64_t> StoppedAt;
};

// Prints a line naming the archive, a line of column names, then in file order one line per
// clip (its number, offset, length in the file, and the sound's format; "cut short" and the
// length its RIFF size says where the file ends first) and one per gap (a "*" for its number,
// its offset and length), then the totals: clips, their bytes, seconds of sound (and how many
// clips have no known length, where some have none), bytes in no clip. Throws as
// snf::WalkSalvage does, before printing anything where the archive cannot be opened.
TSalvageListed PrintSalvageTable(const std::string& ArchivePath, std::ostream& Out);

} // namespace cli
