/*
 * Decodes the count and start offsets, then works out from them how long each entry is and whether
 * it can be read. ReadEntryCount comes first, as it leaves the stream at the table; Number must
 * lie between 1 and the table's size.
 */
#include "unpack/ArchiveHead.h"

#include <array>
#include <memory>

namespace unpack {

std::uint16_t ReadEntryCount(rtl::TFileStream& Archive) {
    std::array<std::uint8_t, EntryCountSize> Bytes{};
    Archive.Read(Bytes.data(), EntryCountSize);
    return static_cast<std::uint16_t>(Bytes[0] | Bytes[1] << 8);
}

void ReadEntryOffsets(rtl::TFileStream& Archive, std::vector<std::int32_t>& EntryOffsets) {
    // One read for the whole table: what the file does not hold stays zero, byte by byte, which
    // is what reading the offsets one at a time would leave.
    const std::size_t TableSize = EntryOffsets.size() * 4;
    // make_unique zeroes the buffer, and the zeros kept for a short file depend on that.
    auto Table = std::make_unique<std::uint8_t[]>(TableSize);
    Archive.Read(Table.get(), static_cast<std::int64_t>(TableSize));
    for (std::size_t I = 0; I < EntryOffsets.size(); ++I) {
        const std::uint8_t* B = &Table[I * 4];
        const std::uint32_t Raw = std::uint32_t{B[0]} | std::uint32_t{B[1]} << 8 |
                                  std::uint32_t{B[2]} << 16 | std::uint32_t{B[3]} << 24;
        EntryOffsets[I] = static_cast<std::int32_t>(Raw);
    }
}

std::int64_t EntryLength(const std::vector<std::int32_t>& EntryOffsets, std::size_t Number,
                         std::int64_t ArchiveSize) {
    const std::int64_t Start = EntryOffsets[Number - 1];
    // With offsets 10 and 30 in a file of 100 bytes, entry 1 has 20 bytes and entry 2 has 70.
    const std::int64_t End = Number < EntryOffsets.size() ? EntryOffsets[Number] : ArchiveSize;
    return End - Start;
}

bool EntryUnreadable(const std::vector<std::int32_t>& EntryOffsets, std::size_t Number,
                     std::int64_t ArchiveSize) {
    const std::int64_t Start = EntryOffsets[Number - 1];
    const std::int64_t Length = EntryLength(EntryOffsets, Number, ArchiveSize);
    // An empty entry passes even when it starts past the end, as there is nothing to copy.
    return Start < 0 || Length < 0 || (Length > 0 && Start + Length > ArchiveSize);
}

} // namespace unpack
