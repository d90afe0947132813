// The head of an SNF archive: a 16-bit entry count, then one 32-bit start offset per entry,
// all little-endian, with no magic and no checks. Any file reads as some archive: a head cut
// short reads as zeros, so it never fails here and shows only in the entries it describes.
#pragma once

#include "rtl/FileStream.h"

#include <cstdint>
#include <vector>

namespace unpack {

// Bytes before the offset table.
inline constexpr std::int64_t EntryCountSize = 2;

// The count at the stream's position; a file of one byte gives that byte, an empty one 0.
std::uint16_t ReadEntryCount(rtl::TFileStream& Archive);

// Fills EntryOffsets (sized to the count, all zeros) from the stream's position, in order.
// Offsets the file does not reach stay 0; one cut short keeps the bytes it has as its low bytes.
void ReadEntryOffsets(rtl::TFileStream& Archive, std::vector<std::int32_t>& EntryOffsets);

// Length of entry Number (from 1): up to the next entry's start, the last one up to the end of
// the file. In 64 bits, so an archive past 2 GiB neither wraps nor fakes a length; it may be
// negative where the offsets are out of order or lie past the end.
std::int64_t EntryLength(const std::vector<std::int32_t>& EntryOffsets, std::size_t Number,
                         std::int64_t ArchiveSize);

// Whether copying entry Number would fail for want of bytes: a start no seek can reach (it
// reads as negative), a negative length, or an entry running past the end of the file.
bool EntryUnreadable(const std::vector<std::int32_t>& EntryOffsets, std::size_t Number,
                     std::int64_t ArchiveSize);

} // namespace unpack
