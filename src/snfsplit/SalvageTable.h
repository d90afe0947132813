// What `snfsplit --list --salvage` prints: the clips an archive's own RIFF headers show, and
// the bytes between them that belong to no clip, found as `snfsplit --salvage` finds them.
#pragma once

#include "cli/HeadReader.h"
#include "cli/WaveFormat.h"
#include "unpack/ClipScanner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace cli {

// The sound of a clip the scan found, read through Heads: its head only.
std::optional<TWaveFormat> ClipFormat(THeadReader& Heads, const unpack::TFoundSpan& Clip);

// One span of the listing: a clip with its number from 1 and its sound (nullptr for none),
// or a gap with the number 0.
using TSpanVisitor =
    std::function<void(const unpack::TFoundSpan& Span, std::size_t Clip, const TWaveFormat* Sound)>;

// One pass through ArchivePath as the listing reads it, opened shared with other readers:
// OnOpen is given the file's size once it is open, then OnSpan each span in file order, up to
// the most clips an archive holds (unpack::MaxEntryCount), as --salvage writes them. Returns
// where the first clip past those begins, for a file that holds more; nothing for one read to
// its end. Reads the clips' heads only, never their samples. Throws rtl::Exception where the
// archive cannot be opened (before OnOpen) or read.
std::optional<std::int64_t> WalkSalvage(const std::string& ArchivePath,
                                        const std::function<void(std::int64_t)>& OnOpen,
                                        const TSpanVisitor& OnSpan);

// Prints a line naming the archive, a line of column names, then in file order one line per
// clip (its number, offset, length in the file, and the sound's format; "cut short" and the
// length its RIFF size says where the file ends first) and one per gap (a "*" for its number,
// its offset and length), then the totals: clips, their bytes, seconds of sound (and how many
// clips have no known length, where some have none), bytes in no clip. Returns and throws as
// WalkSalvage does, before printing anything where the archive cannot be opened.
std::optional<std::int64_t> PrintSalvageTable(const std::string& ArchivePath, std::ostream& Out);

} // namespace cli
