// The head of an SNF archive: a 16-bit entry count, then one 32-bit start offset per entry,
// all little-endian, with no magic and no checks. Any file reads as some archive: a head cut
// short reads as zeros, so it never fails here and shows only in the entries it describes.
#pragma once

#include "rtl/FileStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace snf {

// Bytes before the offset table.
inline constexpr std::int64_t EntryCountSize = 2;

// What an archive says about its entries, and what its file holds: all an entry's extent
// depends on.
struct TArchiveHead {
    std::uint16_t EntryCount = 0;
    // One per entry, in order. Offsets the file does not reach are 0; one cut short keeps the
    // bytes it has as its low bytes.
    std::vector<std::int32_t> EntryOffsets;
    std::int64_t ArchiveSize = 0;

    // Where entry Number (from 1) starts.
    std::int32_t EntryStart(std::size_t Number) const { return EntryOffsets[Number - 1]; }
    // Its length: up to the next entry's start, the last one's up to the end of the file. In
    // 64 bits, so an archive past 2 GiB neither wraps nor fakes a length; it may be negative
    // where the offsets are out of order or lie past the end.
    std::int64_t EntryLength(std::size_t Number) const;
    // Whether copying it fails before its first byte: a start no seek can reach (it reads as
    // negative) or a negative length.
    bool EntryExtentNegative(std::size_t Number) const;
    // Whether copying it would fail for want of bytes: as above, or it runs past the end of
    // the file (a copy into a file then keeps the whole pieces before the end).
    bool EntryUnreadable(std::size_t Number) const;
    // Why it is unreadable, for a message: "negative start", "negative length", or "its end
    // lies 4,096 bytes past the end of the archive"; empty when it is readable.
    std::string WhyUnreadable(std::size_t Number) const;
};

// Reads the head from the start of Archive, one read for the count and one for the table
// (a file of one byte gives that byte as the count, an empty one 0), and the file's size.
TArchiveHead ReadArchiveHead(rtl::TFileStream& Archive);

// Count with its thousands apart, the same in every locale, as messages give sizes: 4,096.
std::string GroupedCount(std::int64_t Count);

} // namespace snf
