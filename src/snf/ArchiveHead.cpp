#include "snf/ArchiveHead.h"

#include "snf/Bytes.h"

#include <array>
#include <memory>

namespace snf {

namespace {

// The count at the stream's position.
std::uint16_t ReadEntryCount(rtl::TFileStream& Archive) {
    std::array<std::uint8_t, EntryCountSize> Bytes{};
    Archive.Read(Bytes.data(), EntryCountSize);
    return Le16(Bytes.data());
}

// Fills EntryOffsets (sized to the count, all zeros) from the stream's position, in order.
void ReadEntryOffsets(rtl::TFileStream& Archive, std::vector<std::int32_t>& EntryOffsets) {
    // One read for the whole table: what the file does not hold stays zero, byte by byte, which
    // is what reading the offsets one at a time would leave.
    const std::size_t TableSize = EntryOffsets.size() * 4;
    auto Table = std::make_unique<std::uint8_t[]>(TableSize);
    Archive.Read(Table.get(), static_cast<std::int64_t>(TableSize));
    for (std::size_t I = 0; I < EntryOffsets.size(); ++I) {
        EntryOffsets[I] = static_cast<std::int32_t>(Le32(&Table[I * 4]));
    }
}

} // namespace

TArchiveHead ReadArchiveHead(rtl::TFileStream& Archive) {
    TArchiveHead Head;
    Archive.Seek(0);
    Head.EntryCount = ReadEntryCount(Archive);
    Head.EntryOffsets.resize(Head.EntryCount);
    Head.ArchiveSize = Archive.Size();
    // A file of one byte leaves the stream past it; the table starts after the count all the same.
    Archive.Seek(EntryCountSize);
    ReadEntryOffsets(Archive, Head.EntryOffsets);
    return Head;
}

std::int64_t TArchiveHead::EntryLength(std::size_t Number) const {
    const std::int64_t End = Number < EntryOffsets.size() ? EntryOffsets[Number] : ArchiveSize;
    return End - EntryStart(Number);
}

bool TArchiveHead::EntryExtentNegative(std::size_t Number) const {
    return EntryStart(Number) < 0 || EntryLength(Number) < 0;
}

bool TArchiveHead::EntryUnreadable(std::size_t Number) const {
    const std::int64_t Length = EntryLength(Number);
    return EntryExtentNegative(Number) || (Length > 0 && EntryStart(Number) + Length > ArchiveSize);
}

std::string TArchiveHead::WhyUnreadable(std::size_t Number) const {
    if (EntryStart(Number) < 0)
        return "negative start";
    const std::int64_t Length = EntryLength(Number);
    if (Length < 0)
        return "negative length";
    const std::int64_t Past = EntryStart(Number) + Length - ArchiveSize;
    if (Length == 0 || Past <= 0)
        return {};
    return "its end lies " + GroupedCount(Past) + (Past == 1 ? " byte" : " bytes") +
           " past the end of the archive";
}

std::string GroupedCount(std::int64_t Count) {
    std::string Digits = std::to_string(Count);
    for (auto At = static_cast<std::ptrdiff_t>(Digits.size()) - 3; At > (Count < 0 ? 1 : 0);
         At -= 3)
        Digits.insert(static_cast<std::size_t>(At), 1, ',');
    return Digits;
}

} // namespace snf
