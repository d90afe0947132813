// What a salvage listing reads: the clips an archive's own RIFF headers show, with their
// sound, and the bytes between them that belong to no clip, found as salvage writing finds them.
#pragma once

#include "snf/ClipScanner.h"
#include "snf/HeadReader.h"
#include "snf/WaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace snf {

// The sound of a clip the scan found, read through Heads: its head only.
std::optional<TWaveFormat> ClipFormat(THeadReader& Heads, const TFoundSpan& Clip);

// One span of the listing: a clip with its number from 1 and its sound (nullptr for none),
// or a gap with the number 0.
using TSpanVisitor =
    std::function<void(const TFoundSpan& Span, std::size_t Clip, const TWaveFormat* Sound)>;

// One pass through ArchivePath as the listing reads it, opened shared with other readers:
// OnOpen is given the file's size once it is open, then OnSpan each span in file order, up to
// the most clips an archive holds (MaxEntryCount), as salvage writes them. Returns where the
// first clip past those begins, for a file that holds more; nothing for one read to its end.
// Reads the clips' heads only, never their samples. Throws rtl::Exception where the archive
// cannot be opened (before OnOpen) or read.
std::optional<std::int64_t> WalkSalvage(const std::string& ArchivePath,
                                        const std::function<void(std::int64_t)>& OnOpen,
                                        const TSpanVisitor& OnSpan);

} // namespace snf
