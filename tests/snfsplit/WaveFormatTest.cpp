// The format words of real PCM heads and of bytes that are no sound.
#include "cli/WaveFormat.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using snftest::Le16;
using snftest::Le32;

// The size field counts the body alone, without the pad byte. A body of "odd" is stored with size
// 3 but takes 4 bytes, which makes the chunk 12 bytes long; a reader that skips only 3 lands one
// byte before the next chunk.
std::string Chunk(const std::string& Id, const std::string& Body) {
    return Id + Le32(static_cast<std::int32_t>(Body.size())) + Body +
           (Body.size() % 2 ? std::string(1, '\0') : "");
}

// Align is the bytes of one sample across all channels, and Rate * Align the bytes per second.
// 16-bit stereo at 44100 Hz gives 2 * 16 / 8 = 4 and 176400, so 176400 bytes of data last 1.00 s.
std::string Fmt(std::uint16_t Tag, std::uint16_t Channels, std::int32_t Rate, std::uint16_t Bits) {
    const auto Align = static_cast<std::uint16_t>(Channels * Bits / 8);
    return Chunk("fmt ", Le16(Tag) + Le16(Channels) + Le32(Rate) + Le32(Rate * Align) +
                             Le16(Align) + Le16(Bits));
}

// The 4 counts the "WAVE" word; the 8 bytes of "RIFF" and the size itself are left out.
std::string Riff(const std::string& Chunks) {
    return "RIFF" + Le32(static_cast<std::int32_t>(4 + Chunks.size())) + "WAVE" + Chunks;
}

std::string Samples(std::size_t Bytes) {
    return std::string(Bytes, '\x01');
}

struct TWaveCase {
    std::string Name;
    std::string Bytes;    // the whole entry
    std::string Words;    // "" for no sound
    std::size_t HeadSize; // how much of it Parse sees; 0 for all of it
};

// Keeps a failure readable: Bytes can hold tens of thousands of bytes of sound.
void PrintTo(const TWaveCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class WaveFormatTest : public testing::TestWithParam<TWaveCase> {};

TEST_P(WaveFormatTest, DescribesTheSound) {
    const TWaveCase& Case = GetParam();
    const std::string_view Head =
        std::string_view(Case.Bytes)
            .substr(0, Case.HeadSize != 0 ? Case.HeadSize : Case.Bytes.size());
    // Parse gets the full size beside the head, so a length can be worked out when the head holds
    // only the start of the data. No result is compared as "".
    const auto Format = TWaveFormat::Parse(Head, static_cast<std::int64_t>(Case.Bytes.size()));
    EXPECT_EQ(Format ? Format->Words() : "", Case.Words);
}

// 22050 Hz, 16-bit mono: 44,100 bytes a second.
const std::string Speech = Riff(Fmt(1, 1, 22050, 16) + Chunk("data", Samples(67032)));

// Speech shows 67032 / 44100 = 1.52 s from a 1024-byte head. Data claiming 100000 bytes counts
// only the 500 present, 0.50 s at 1000 bytes a second. In DataBeyondTheHead the data chunk starts
// at 12 + 24 + 2008 = 2044, past the head, so the words carry no length. FormatCutShort keeps 30
// bytes, which leaves 10 of the format's 16.
INSTANTIATE_TEST_SUITE_P(
    Cli, WaveFormatTest,
    testing::Values(
        TWaveCase{"PcmMono", Speech, "PCM 22050 Hz 16-bit mono 1.52 s", 1024},
        TWaveCase{"PcmStereo", Riff(Fmt(1, 2, 44100, 16) + Chunk("data", Samples(176400))),
                  "PCM 44100 Hz 16-bit stereo 1.00 s", 0},
        TWaveCase{"EightBitMultichannel", Riff(Fmt(1, 6, 8000, 8) + Chunk("data", Samples(4800))),
                  "PCM 8000 Hz 8-bit 6 channels 0.10 s", 0},
        TWaveCase{"MuLaw", Riff(Fmt(7, 1, 8000, 8) + Chunk("data", Samples(8000))),
                  "mu-law 8000 Hz 8-bit mono 1.00 s", 0},
        TWaveCase{"UnknownTag", Riff(Fmt(0x1234, 1, 8000, 8) + Chunk("data", "")),
                  "format 0x1234 8000 Hz 8-bit mono 0.00 s", 0},
        TWaveCase{"ChunksBeforeDataOddSized",
                  Riff(Fmt(1, 1, 11025, 8) + Chunk("LIST", "odd") + Chunk("data", Samples(11025))),
                  "PCM 11025 Hz 8-bit mono 1.00 s", 0},
        TWaveCase{"DataClaimsMoreThanThere",
                  Riff(Fmt(1, 1, 1000, 8)) + "data" + Le32(100000) + Samples(500),
                  "PCM 1000 Hz 8-bit mono 0.50 s", 0},
        TWaveCase{"DataBeyondTheHead",
                  Riff(Fmt(1, 1, 8000, 8) + Chunk("junk", Samples(2000)) + Chunk("data", "")),
                  "PCM 8000 Hz 8-bit mono", 1024},
        TWaveCase{"Empty", "", "", 0}, TWaveCase{"NotRiff", "RIFX" + Le32(4) + "WAVE", "", 0},
        TWaveCase{"RiffButNotWave", Riff("").replace(8, 4, "AVI "), "", 0},
        TWaveCase{"NoFormatChunk", Riff(Chunk("data", Samples(10))), "", 0},
        TWaveCase{"FormatCutShort", Riff(Fmt(1, 1, 8000, 8)).substr(0, 30), "", 0},
        TWaveCase{"NoChannels", Riff(Fmt(1, 0, 8000, 8) + Chunk("data", "")), "", 0},
        TWaveCase{"NoRate", Riff(Fmt(1, 1, 0, 8) + Chunk("data", "")), "", 0},
        TWaveCase{"HugeChunkSize", Riff("fmt " + Le32(-1) + Samples(20)), "", 0}),
    [](const auto& Info) { return Info.param.Name; });

TEST(Cli, SecondsTextHasTwoDecimals) {
    // 1.519 must round up; cutting the digits off would give 1.51.
    EXPECT_EQ(SecondsText(1.519), "1.52");
    EXPECT_EQ(SecondsText(0), "0.00");
}

} // namespace
