// TClipScanner over files laid out case by case: where clips are found, how far each goes,
// and the gaps between them, back to back from the first byte to the last.
#include "snf/ClipScanner.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "support/WaveBytes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace snf {

void PrintTo(const TFoundSpan& Span, std::ostream* Out) {
    *Out << (Span.Clip ? "clip{" : "gap{") << Span.Start << ", " << Span.Length << ", "
         << Span.Claimed << (Span.SizeUnknown ? ", size unknown}" : "}");
}

} // namespace snf

namespace snftest {
namespace {

using snf::TClipScanner;
using snf::TFoundSpan;

// A clip's header and Body, which is all the scanner looks at: its size counts "WAVE" too.
std::string Clip(const std::string& Body) {
    return "RIFF" + Le32(static_cast<std::int32_t>(4 + Body.size())) + "WAVE" + Body;
}

TFoundSpan ClipSpan(std::int64_t Start, std::int64_t Length, std::int64_t Claimed = -1) {
    return {true, Start, Length, Claimed < 0 ? Length : Claimed};
}

// A clip whose header leaves its size unknown: it is as long as the bytes up to the next.
TFoundSpan Streamed(std::int64_t Start, std::int64_t Length) {
    return {true, Start, Length, Length, true};
}

// An RF64 clip's header and Body; Size (in ds64) counts from "WAVE" on, as RIFF's does.
std::string Rf64Clip(const std::string& Body, std::int64_t Size = -1) {
    return "RF64" + Le32(-1) + "WAVE" + "ds64" + Le32(28) +
           Le64(Size >= 0 ? static_cast<std::uint64_t>(Size) : 4 + 36 + Body.size()) +
           std::string(20, '\0') + Body;
}

TFoundSpan Gap(std::int64_t Start, std::int64_t Length) {
    return {false, Start, Length, Length};
}

std::vector<TFoundSpan> Scan(const std::string& Bytes) {
    const TTempDir Dir;
    WriteFile(Dir.Path("a.snf"), Bytes);
    rtl::TFileStream File(Dir.Path("a.snf"), rtl::TFileMode::OpenReadShared);
    TClipScanner Scanner(File);
    std::vector<TFoundSpan> Spans;
    while (const std::optional<TFoundSpan> Span = Scanner.Next())
        Spans.push_back(*Span);
    return Spans;
}

struct TScanCase {
    std::string Name;
    std::string Bytes;
    std::vector<TFoundSpan> Spans;
};

void PrintTo(const TScanCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ClipScannerTest : public testing::TestWithParam<TScanCase> {};

TEST_P(ClipScannerTest, FindsTheClipsAndTheGapsBetweenThem) {
    EXPECT_EQ(Scan(GetParam().Bytes), GetParam().Spans);
}

const std::string Body40(40, '\x01');               // a clip of 52 bytes
const std::string Odd = Clip(std::string(37, 'a')); // RIFF size 41: 49 bytes, a pad byte due

INSTANTIATE_TEST_SUITE_P(
    Unpack, ClipScannerTest,
    testing::Values(
        TScanCase{"EmptyFile", "", {}},
        TScanCase{"NoHeader", "no clip: RIFF alone, WAVE alone", {Gap(0, 31)}},
        TScanCase{"BackToBack", Clip(Body40) + Clip("x"), {ClipSpan(0, 52), ClipSpan(52, 13)}},
        // A damaged head before them, clips at odd offsets, garbage between and after.
        TScanCase{"GapsAtOddOffsets",
                  std::string(7, '\0') + Clip(Body40) + "RIF" + Clip("ab") + "tail",
                  {Gap(0, 7), ClipSpan(7, 52), Gap(59, 3), ClipSpan(62, 14), Gap(76, 4)}},
        // Skipped, not searched: headers inside a clip's data make no clips of their own.
        TScanCase{"DataHoldsRiffAndAWholeHeader",
                  Clip("RIFF" + Le32(8) + "WAVE" + "dataRIFF" + Body40) + Clip(""),
                  {ClipSpan(0, 72), ClipSpan(72, 12)}},
        // Sizes below 4 are no clip: the search goes on a byte later and finds the next one.
        TScanCase{"RiffSizeBelowFour",
                  "RIFF" + Le32(1) + "WAVE" + "RIFF" + Le32(3) + "WAVE" + Clip(""),
                  {Gap(0, 24), ClipSpan(24, 12)}},
        // Sizes a stream writer leaves: the clip's bytes are searched for the next header.
        TScanCase{"StreamSizesEndAtTheNextHeader",
                  "RIFF" + Le32(0) + "WAVE" + Body40 + "RIFF" + Le32(-1) + "WAVE" + Body40 +
                      "RIFF" + Le32(0x7FFFF024) + "WAVE" + Clip(Body40) + "RIFF" +
                      Le32(0x7FFFF024) + "WAVE",
                  {Streamed(0, 52), Streamed(52, 52), Streamed(104, 12), ClipSpan(116, 52),
                   Streamed(168, 12)}},
        // RF64 by its ds64 size, Wave64 by its 64-bit one; each from a pipe left unknown.
        TScanCase{"Rf64AndWave64",
                  Rf64Clip(Body40) + Wave64(W64Chunk("data", Body40)) + "x" + Rf64Clip("ab"),
                  {ClipSpan(0, 88), ClipSpan(88, 104), Gap(192, 1), ClipSpan(193, 50)}},
        TScanCase{"Rf64AndWave64FromAPipe",
                  Rf64Clip(Body40, 0) + Wave64(W64Chunk("data", Body40), ~0ULL) + Clip("") +
                      Wave64("", 0),
                  {Streamed(0, 88), Streamed(88, 104), ClipSpan(192, 12), Streamed(204, 40)}},
        TScanCase{"Rf64AndWave64SizesTooSmall", Rf64Clip("", 3) + Wave64("", 39), {Gap(0, 88)}},
        TScanCase{"HeaderNotWave", "RIFF" + Le32(40) + "AVI " + Body40, {Gap(0, 52)}},
        TScanCase{"HeaderCutAtTheEnd", "zz" + Clip("").substr(0, 11), {Gap(0, 13)}},
        TScanCase{
            "CutShortAtTheEnd", "z" + Clip(Body40).substr(0, 30), {Gap(0, 1), ClipSpan(1, 30, 52)}},
        TScanCase{"OnlyAHeaderWithAHugeSize",
                  "RIFF" + Le32(0x7FFEFFFF) + "WAVE",
                  {ClipSpan(0, 12, 8 + 0x7FFEFFFFLL)}},
        // An odd size's pad byte belongs to its clip where the file has it, and is no part of
        // the claim; where the next clip begins in its place, there is none.
        TScanCase{"PadByte", Odd + '\0' + Clip(""), {ClipSpan(0, 50, 49), ClipSpan(50, 12)}},
        TScanCase{"PadByteOfAnyValue", Odd + "xyz", {ClipSpan(0, 50, 49), Gap(50, 2)}},
        TScanCase{"NoPadBeforeTheNextClip", Odd + Clip(""), {ClipSpan(0, 49), ClipSpan(49, 12)}},
        TScanCase{"NoPadAtTheEnd", Odd, {ClipSpan(0, 49)}}),
    [](const testing::TestParamInfo<TScanCase>& Info) { return Info.param.Name; });

// A header across the edge between two reads is found whole, wherever the edge falls: the
// clip starts at every offset around one and two buffers' worth of bytes.
TEST(ClipScanner, FindsAHeaderAcrossTheBufferEdges) {
    const std::string Wave64Clip = Wave64(W64Chunk("data", Body40));
    for (const std::string& Header : {Clip(Body40), Rf64Clip(Body40), Wave64Clip})
        for (const std::int64_t Edge : {TClipScanner::BufferSize, 2 * TClipScanner::BufferSize})
            for (std::int64_t At = Edge - 48; At <= Edge + 16; ++At) {
                SCOPED_TRACE(Header.substr(0, 4) + " clip at " + std::to_string(At));
                const std::string Bytes =
                    std::string(static_cast<std::size_t>(At), 'r') + Header + "RIFF";
                const auto Length = static_cast<std::int64_t>(Header.size());
                EXPECT_EQ(Scan(Bytes), (std::vector<TFoundSpan>{Gap(0, At), ClipSpan(At, Length),
                                                                Gap(At + Length, 4)}));
            }
}

// A clip larger than the buffer is skipped whole, the next one found right after it.
TEST(ClipScanner, SkipsClipsLargerThanTheBuffer) {
    const std::string Big = Clip(std::string(3 * TClipScanner::BufferSize, 'R'));
    const auto BigSize = static_cast<std::int64_t>(Big.size());
    EXPECT_EQ(Scan("x" + Big + Big + "y"),
              (std::vector<TFoundSpan>{Gap(0, 1), ClipSpan(1, BigSize),
                                       ClipSpan(1 + BigSize, BigSize), Gap(1 + 2 * BigSize, 1)}));
}

} // namespace
} // namespace snftest
