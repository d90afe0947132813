// The head reader and the entry extents it leads to, checked without touching the unpacker.
#include "snf/ArchiveHead.h"
#include "rtl/FileStream.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>

namespace snftest {
namespace {

struct THeadCase {
    std::string Name;
    // The whole file, byte for byte, so a row can stop in the middle of the count or of an offset.
    std::string Bytes;
    std::vector<std::int32_t> Offsets; // as read; their number is the count
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// THeadCase; without it a failing row would be printed as raw bytes.
void PrintTo(const THeadCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class HeadReading : public ::testing::TestWithParam<THeadCase> {};

TEST_P(HeadReading, ReadsWhatIsThereAndZerosTheRest) {
    const THeadCase& Case = GetParam();
    TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), Case.Bytes);
    rtl::TFileStream Archive(Dir.Path("a.snf"), rtl::TFileMode::OpenReadExclusive);
    const snf::TArchiveHead Head = snf::ReadArchiveHead(Archive);
    // A head cut short keeps the count it states: the single byte 03 reads as 0x0003, the missing
    // high byte being zero, and gives three offsets of 0.
    EXPECT_EQ(Head.EntryCount, Case.Offsets.size());
    EXPECT_EQ(Head.EntryOffsets, Case.Offsets);
    // The size is that of the file as it stands, not what the count calls for: "OneByte" expects
    // 1, though three offsets would need 2 + 3 * 4 = 14 bytes.
    EXPECT_EQ(Head.ArchiveSize, static_cast<std::int64_t>(Case.Bytes.size()));
}

// Offsets are little-endian and missing high bytes count as zero: 01 02 83 gives 0x00830201, still
// positive. The row with the top bit set passes its length, 12, because the literal holds zero
// bytes that would otherwise end it at once.
INSTANTIATE_TEST_SUITE_P(
    ArchiveHead, HeadReading,
    ::testing::Values(
        THeadCase{"Empty", "", {}}, THeadCase{"OneByte", "\x03", {0, 0, 0}},
        THeadCase{"CountHighByte", Le16(0x0102), std::vector<std::int32_t>(0x0102, 0)},
        THeadCase{"Whole", ArchiveBytes({6, 1000, 0x7FFFFFFF}, "data"), {6, 1000, 0x7FFFFFFF}},
        THeadCase{"CutAfterOneByte", Le16(2) + Le32(6) + "\x81", {6, 0x81}},
        THeadCase{"CutAfterThreeBytes", Le16(2) + Le32(6) + "\x01\x02\x83", {6, 0x830201}},
        THeadCase{"TopBitSetReadsNegative",
                  Le16(3) + std::string("\x00\x00\x00\x80\xff\xff\xff\xff\x10\x00\x00\x90", 12),
                  {INT32_MIN, -1, static_cast<std::int32_t>(0x90000010u)}}),
    [](const auto& Info) { return Info.param.Name; });

struct TExtentCase {
    std::string Name;
    std::vector<std::int32_t> Offsets;
    std::int64_t ArchiveSize;
    // Counts from 1; the last entry has no next offset and runs to ArchiveSize, so number 2 of
    // {10, 20} in 100 bytes is 80 long.
    std::size_t Number;
    std::int64_t Length;
    // Set for a negative extent or for one with bytes past the end; an empty entry stays readable
    // even at 200 in an archive of 100.
    bool Unreadable;
    // Set when the start or the length is below zero. Each such row is Unreadable too, but not the
    // reverse: 90 to 120 in 100 bytes has a valid start and only runs out later.
    bool Negative; // fails before its first byte
};

void PrintTo(const TExtentCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class EntryExtent : public ::testing::TestWithParam<TExtentCase> {};

TEST_P(EntryExtent, LengthAndWhetherItCanBeCopied) {
    const TExtentCase& Case = GetParam();
    // The head is built by hand, so no file is needed; the cast is there because braces refuse an
    // implicit narrowing from size_t.
    const snf::TArchiveHead Head{static_cast<std::uint16_t>(Case.Offsets.size()), Case.Offsets,
                                 Case.ArchiveSize};
    EXPECT_EQ(Head.EntryLength(Case.Number), Case.Length);
    EXPECT_EQ(Head.EntryUnreadable(Case.Number), Case.Unreadable);
    EXPECT_EQ(Head.EntryExtentNegative(Case.Number), Case.Negative);
}

// Shifted as 64-bit, since 2^31 does not fit an int.
constexpr std::int64_t TwoGiB = std::int64_t{1} << 31;

// Lengths need 64 bits: INT32_MAX - INT32_MIN is 4294967295, and an entry at 2^31 - 10 in an
// archive of 2^31 + 100 bytes is 110 long.
INSTANTIATE_TEST_SUITE_P(
    ArchiveHead, EntryExtent,
    ::testing::Values(TExtentCase{"UpToTheNext", {10, 20}, 100, 1, 10, false, false},
                      TExtentCase{"LastToTheEnd", {10, 20}, 100, 2, 80, false, false},
                      TExtentCase{"EqualOffsets", {10, 10}, 100, 1, 0, false, false},
                      TExtentCase{"LastAtTheEnd", {10, 100}, 100, 2, 0, false, false},
                      TExtentCase{"EmptyPastTheEnd", {200, 200}, 100, 1, 0, false, false},
                      TExtentCase{"OutOfOrder", {20, 10}, 100, 1, -10, true, true},
                      TExtentCase{"LastPastTheEnd", {10, 101}, 100, 2, -1, true, true},
                      TExtentCase{"RunsPastTheEnd", {90, 120}, 100, 1, 30, true, false},
                      TExtentCase{"StartsPastTheEnd", {110, 120}, 100, 1, 10, true, false},
                      TExtentCase{"NegativeStart", {-10, -5}, 100, 1, 5, true, true},
                      // No 32-bit wrap: these lengths are what the offsets say.
                      TExtentCase{"SpanOfAllOffsets",
                                  {INT32_MIN, INT32_MAX},
                                  100,
                                  1,
                                  (std::int64_t{1} << 32) - 1,
                                  true,
                                  true},
                      TExtentCase{
                          "LastPastTwoGiB", {INT32_MAX - 9}, TwoGiB + 100, 1, 110, false, false}),
    [](const auto& Info) { return Info.param.Name; });

} // namespace
} // namespace snftest
