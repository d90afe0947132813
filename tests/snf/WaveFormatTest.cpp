// The format words of RIFF WAVE files as writers make them, of damaged ones and of bytes that
// are no sound; and that reading them stays inside the file, however its sizes lie.
#include "snf/WaveFormat.h"
#include "support/WaveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>

using snf::SecondsText;
using snf::TWaveFormat;

namespace snftest {
namespace {

struct TWaveCase {
    std::string Name;
    std::string Bytes; // the whole entry
    std::string Words; // "" for no sound
    std::string After; // what follows the entry in the archive; a read past its end finds it

    TWaveCase(std::string N, std::string B, std::string W, std::string A = "")
        : Name(std::move(N)), Bytes(std::move(B)), Words(std::move(W)), After(std::move(A)) {}
};

void PrintTo(const TWaveCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class WaveFormatTest : public testing::TestWithParam<TWaveCase> {};

TEST_P(WaveFormatTest, DescribesTheSound) {
    const TWaveCase& Case = GetParam();
    // The entry inside an archive, as --list reads it, with other bytes on either side.
    const std::string Archive = "RIFF" + Case.Bytes + Case.After;
    const auto Size = static_cast<std::int64_t>(Case.Bytes.size());
    const auto ReadAt = [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
        const bool Inside = Offset >= 0 && Count >= 0 && Count <= snf::TWaveFormat::WindowSize &&
                            Offset + Count <= Size;
        EXPECT_TRUE(Inside) << Count << " bytes at " << Offset;
        if (!Inside)
            return std::int64_t{0};
        Archive.copy(Buffer, static_cast<std::size_t>(Count), static_cast<std::size_t>(4 + Offset));
        return Count;
    };
    const auto Format = snf::TWaveFormat::Read(ReadAt, Size);
    EXPECT_EQ(Format ? Format->Words() : "", Case.Words);

    const auto Parsed = snf::TWaveFormat::Parse(Case.Bytes);
    EXPECT_EQ(Parsed ? Parsed->Words() : "", Case.Words);
}

std::string Junk(int Count) {
    std::string Chunks;
    for (int K = 0; K < Count; ++K)
        Chunks += Chunk("JUNK", "");
    return Chunks;
}

// 22050 Hz, 16-bit mono: 44,100 bytes a second.
const std::string Speech = Riff(Fmt(1, 1, 22050, 16) + Chunk("data", Samples(67032)));

// Broadcast WAV: the description and the recorder's XML come first, a KiB and more of them.
const std::string Broadcast = Riff(Chunk("bext", Samples(602)) +
                                   Chunk("iXML", "<BWFXML>" + std::string(480, ' ') + "</BWFXML>") +
                                   Fmt(1, 2, 48000, 24) + Chunk("data", Samples(288000)));

// A JUNK chunk that puts the samples on a 4 KiB boundary, the data chunk's header before it.
const std::string Aligned = Riff(Fmt() + Chunk("JUNK", std::string(4096 - 8 - 8 - 36, '\0')) +
                                 Chunk("data", Samples(8000)));

// 4-bit IMA ADPCM in blocks of 512 bytes, 1017 samples each: 22 blocks for 22,050 samples.
const std::string ImaFmt = Fmt(0x11, 1, 22050, 4, 11100, 512, Le16(2) + Le16(1017));
// MS ADPCM, 1012 samples in a block of 512 bytes, the seven usual coefficient pairs.
const std::string MsFmt =
    Fmt(0x02, 1, 22050, 4, 11155, 512, Le16(32) + Le16(1012) + Le16(7) + std::string(28, '\0'));

// KSDATAFORMAT_SUBTYPE_PCM.
const std::string PcmGuid =
    Le32(1) + Le16(0) + Le16(0x10) + std::string("\x80\x00\x00\xaa\x00\x38\x9b\x71", 8);

INSTANTIATE_TEST_SUITE_P(
    Cli, WaveFormatTest,
    testing::Values(
        TWaveCase{"PcmMono", Speech, "PCM 22050 Hz 16-bit mono 1.52 s"},
        TWaveCase{"PcmStereo", Riff(Fmt(1, 2, 44100, 16) + Chunk("data", Samples(176400))),
                  "PCM 44100 Hz 16-bit stereo 1.00 s"},
        TWaveCase{"EightBitMultichannel", Riff(Fmt(1, 6) + Chunk("data", Samples(4800))),
                  "PCM 8000 Hz 8-bit 6 channels 0.10 s"},
        TWaveCase{"MuLaw", Riff(Fmt(7) + Chunk("data", Samples(8000))),
                  "mu-law 8000 Hz 8-bit mono 1.00 s"},
        TWaveCase{"UnknownTag", Riff(Fmt(0x1234) + Chunk("data", "")),
                  "format 0x1234 8000 Hz 8-bit mono 0.00 s"},
        TWaveCase{"ChunksBeforeDataOddSized",
                  Riff(Fmt(1, 1, 11025) + Chunk("LIST", "odd") + Chunk("data", Samples(11025))),
                  "PCM 11025 Hz 8-bit mono 1.00 s"},
        // The format and the samples' start lie past the first KiB.
        TWaveCase{"BroadcastWave", Broadcast, "PCM 48000 Hz 24-bit stereo 1.00 s"},
        TWaveCase{"DataAlignedAt4096", Aligned, "PCM 8000 Hz 8-bit mono 1.00 s"},
        TWaveCase{"OddChunkPaddedPastFirstKiB",
                  Riff(Chunk("bext", Samples(1023)) + Fmt() + Chunk("data", Samples(8000))),
                  "PCM 8000 Hz 8-bit mono 1.00 s"},
        TWaveCase{"FormatAfterData", Riff(Chunk("data", Samples(8000)) + Fmt()),
                  "PCM 8000 Hz 8-bit mono 1.00 s"},
        // The frames count, not the byte rate: a writer's slip there changes nothing.
        TWaveCase{"ByteRateOne", Riff(Fmt(1, 1, 44100, 16, 1) + Chunk("data", Samples(88200))),
                  "PCM 44100 Hz 16-bit mono 1.00 s"},
        TWaveCase{"ALawByteRateOne", Riff(Fmt(6, 1, 8000, 8, 1) + Chunk("data", Samples(8000))),
                  "A-law 8000 Hz 8-bit mono 1.00 s"},
        TWaveCase{"MuLawByteRateOne", Riff(Fmt(7, 1, 8000, 8, 1) + Chunk("data", Samples(8000))),
                  "mu-law 8000 Hz 8-bit mono 1.00 s"},
        TWaveCase{"FloatByteRateWithoutChannels",
                  Riff(Fmt(3, 2, 44100, 32, 44100 * 4, -1, Le16(0)) + Chunk("fact", Le32(44100)) +
                       Chunk("data", Samples(352800))),
                  "IEEE float 44100 Hz 32-bit stereo 1.00 s"},
        TWaveCase{
            "ExtensiblePcm",
            Riff(Fmt(0xFFFE, 2, 48000, 24, 48000 * 3, -1, Le16(22) + Le16(24) + Le32(3) + PcmGuid) +
                 Chunk("data", Samples(288000))),
            "PCM 48000 Hz 24-bit stereo 1.00 s"},
        TWaveCase{"PcmFactIgnored",
                  Riff(Fmt() + Chunk("fact", Le32(16000)) + Chunk("data", Samples(8000))),
                  "PCM 8000 Hz 8-bit mono 1.00 s"},
        // Compressed formats: the fact chunk's sample count, the byte rate only without one.
        TWaveCase{"ImaAdpcmFact",
                  Riff(ImaFmt + Chunk("fact", Le32(22050)) + Chunk("data", Samples(11264))),
                  "IMA ADPCM 22050 Hz 4-bit mono 1.00 s"},
        TWaveCase{"MsAdpcmFact",
                  Riff(MsFmt + Chunk("fact", Le32(22050)) + Chunk("data", Samples(11264))),
                  "MS ADPCM 22050 Hz 4-bit mono 1.00 s"},
        TWaveCase{"AdpcmFactAfterData",
                  Riff(ImaFmt + Chunk("data", Samples(11264)) + Chunk("fact", Le32(22050))),
                  "IMA ADPCM 22050 Hz 4-bit mono 1.00 s"},
        TWaveCase{"AdpcmWithoutFact", Riff(ImaFmt + Chunk("data", Samples(11100))),
                  "IMA ADPCM 22050 Hz 4-bit mono 1.00 s"},
        TWaveCase{"AdpcmFactZero",
                  Riff(ImaFmt + Chunk("fact", Le32(0)) + Chunk("data", Samples(11100))),
                  "IMA ADPCM 22050 Hz 4-bit mono 1.00 s"},
        // A data chunk that claims more than the entry holds: only what is there plays.
        TWaveCase{"DataClaimsMoreThanThere",
                  Riff(Fmt(1, 1, 1000)) + "data" + Le32(100000) + Samples(500),
                  "PCM 1000 Hz 8-bit mono 0.50 s", Samples(1000)},
        // The 11 blocks there hold 11,187 frames, whatever share of the fact count that is.
        TWaveCase{"AdpcmCutShort",
                  Riff(ImaFmt + Chunk("fact", Le32(22050))) + "data" + Le32(11264) + Samples(5632),
                  "IMA ADPCM 22050 Hz 4-bit mono 0.51 s"},
        // Block formats: the blocks hold the frames; a fact count off by more than a block's
        // is a writer's slip (half the frames, or none), a byte rate one too.
        TWaveCase{"AdpcmFactHalfTheBlocks",
                  Riff(ImaFmt + Chunk("fact", Le32(11025)) + Chunk("data", Samples(11264))),
                  "IMA ADPCM 22050 Hz 4-bit mono 1.01 s"},
        TWaveCase{"AdpcmByteRateWrongNoFact",
                  Riff(Fmt(0x11, 1, 22050, 4, 3000, 512, Le16(2) + Le16(1017)) +
                       Chunk("data", Samples(11264))),
                  "IMA ADPCM 22050 Hz 4-bit mono 1.01 s"},
        // Without the count in the format chunk, from the layout: 1017 frames in 512 bytes of
        // IMA mono, 1012 of MS; the last block's 348 bytes hold 689 and 684 frames.
        TWaveCase{"ImaFramesFromTheLayout",
                  Riff(Fmt(0x11, 1, 22050, 4, 3000, 512, Le16(0)) + Chunk("data", Samples(11100))),
                  "IMA ADPCM 22050 Hz 4-bit mono 1.00 s"},
        TWaveCase{"MsFramesFromTheLayout",
                  Riff(Fmt(0x02, 1, 21936, 4, 3000, 512) + Chunk("data", Samples(11100))),
                  "MS ADPCM 21936 Hz 4-bit mono 1.00 s"},
        TWaveCase{"GsmBlocks",
                  Riff(Fmt(0x31, 1, 8000, 0, 1625, 65, Le16(2) + Le16(320)) +
                       Chunk("fact", Le32(7999)) + Chunk("data", Samples(1625))),
                  "GSM 6.10 8000 Hz mono 1.00 s"},
        // Written to a pipe: the sizes were never filled in; the data runs to the end.
        TWaveCase{"StreamSizesAllOnes",
                  StreamedRiff(0xFFFFFFFF, Fmt(1, 1, 1000), 0xFFFFFFFF, Samples(500)),
                  "PCM 1000 Hz 8-bit mono 0.50 s"},
        TWaveCase{"StreamSizesZero", StreamedRiff(0, Fmt(1, 1, 1000), 0, Samples(500)),
                  "PCM 1000 Hz 8-bit mono 0.50 s"},
        TWaveCase{"StreamImaAdpcm",
                  StreamedRiff(0xFFFFFFFF, Fmt(0x11, 1, 22050, 4, 3000, 512, Le16(2) + Le16(1017)),
                               0xFFFFFFFF, Samples(11264)),
                  "IMA ADPCM 22050 Hz 4-bit mono 1.01 s"},
        // RF64: its sizes in the ds64 chunk.
        TWaveCase{"Rf64", Rf64(Fmt(1, 2, 8000, 16) + Chunk("LIST", "INFO"), Samples(16000)),
                  "PCM 8000 Hz 16-bit stereo 0.50 s", Samples(100)},
        TWaveCase{"Rf64FromAPipe", Rf64(Fmt(1, 1, 1000), Samples(500), 0, 0),
                  "PCM 1000 Hz 8-bit mono 0.50 s"},
        // Wave64: GUIDs, 64-bit sizes, chunks padded to 8 bytes.
        TWaveCase{"Wave64",
                  Wave64(W64Chunk("junk", "odd") + W64Chunk("fmt ", FmtBody(1, 2, 8000, 16)) +
                         W64Chunk("data", Samples(16000))),
                  "PCM 8000 Hz 16-bit stereo 0.50 s"},
        TWaveCase{"Wave64UnknownGuid",
                  Wave64("fmt " + std::string(12, 'x') + Le64(24 + 16) + FmtBody() +
                         W64Chunk("fmt ", FmtBody(1, 1, 1000)) + W64Chunk("data", Samples(500))),
                  "PCM 1000 Hz 8-bit mono 0.50 s"},
        TWaveCase{"Wave64FromAPipe",
                  Wave64(W64Chunk("fmt ", FmtBody(1, 1, 1000)) +
                             W64Chunk("data", "").substr(0, 16) + Le64(0x7FFFFFFFFFFFFFFF) +
                             Samples(500),
                         0xFFFFFFFFFFFFFFFF),
                  "PCM 1000 Hz 8-bit mono 0.50 s"},
        // A chunk that runs past the entry ends the walk there, before the next entry's bytes.
        TWaveCase{"ChunkRunsPastTheEntry", Riff(Fmt()) + "LIST" + Le32(100) + Samples(20),
                  "PCM 8000 Hz 8-bit mono", Samples(80) + Chunk("data", Samples(8000))},
        TWaveCase{
            "ChunkCountAtTheCap",
            Riff(Fmt() + Junk(snf::TWaveFormat::MaxChunks - 2) + Chunk("data", Samples(8000))),
            "PCM 8000 Hz 8-bit mono 1.00 s"},
        TWaveCase{
            "ChunkCountAboveTheCap",
            Riff(Fmt() + Junk(snf::TWaveFormat::MaxChunks - 1) + Chunk("data", Samples(8000))),
            "PCM 8000 Hz 8-bit mono"},
        TWaveCase{"Empty", "", ""}, TWaveCase{"NotRiff", "RIFX" + Le32(4) + "WAVE", ""},
        TWaveCase{"RiffButNotWave", Riff("").replace(8, 4, "AVI "), ""},
        TWaveCase{"NoFormatChunk", Riff(Chunk("data", Samples(10))), ""},
        TWaveCase{"FormatCutShort", Riff(Fmt()).substr(0, 30), "", Samples(100)},
        TWaveCase{"FormatRunsPastTheEntry",
                  Riff(Fmt(3, 1, 8000, 32, -1, -1, Le16(0))).substr(0, 36), "",
                  Le16(0) + Chunk("data", Samples(100))},
        TWaveCase{"NoChannels", Riff(Fmt(1, 0) + Chunk("data", "")), ""},
        TWaveCase{"NoRate", Riff(Fmt(1, 1, 0) + Chunk("data", "")), ""},
        TWaveCase{"HugeChunkSize", Riff("fmt " + Le32(-1) + Samples(20)), ""}),
    [](const auto& Info) { return Info.param.Name; });

// A file of 2 GiB made of chunks 2 KiB apart, each needing a read of its own: the walk gives
// up after a bounded number of them instead of crossing the whole file.
TEST(Cli, WaveFormatWorkIsBoundedOnAHostileFile) {
    constexpr std::int64_t Size = std::int64_t{1} << 31;
    const std::string Head = "RIFF" + Le32(-1) + "WAVE";
    const std::string Junk = "JUNK" + Le32(2040);
    int Reads = 0;
    const auto ReadAt = [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
        ++Reads;
        for (std::int64_t I = 0; I < Count; ++I) {
            const std::int64_t At = Offset + I;
            Buffer[I] =
                At < 12
                    ? Head[static_cast<std::size_t>(At)]
                    : Junk[static_cast<std::size_t>(std::min<std::int64_t>((At - 12) % 2048, 8))];
        }
        return Count;
    };
    EXPECT_FALSE(snf::TWaveFormat::Read(ReadAt, Size));
    EXPECT_LE(Reads, 2 * snf::TWaveFormat::MaxChunks + 1);
}

// A read the file cannot answer in full ends the walk with what was found before it.
TEST(Cli, WaveFormatShortReadEndsTheWalk) {
    const std::string Bytes = Riff(Chunk("bext", Samples(2000)) + Fmt() + Chunk("data", "x"));
    const auto ReadAt = [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
        const std::int64_t Got =
            std::min<std::int64_t>(Count, 1500 - std::min<std::int64_t>(Offset, 1500));
        Bytes.copy(Buffer, static_cast<std::size_t>(Got), static_cast<std::size_t>(Offset));
        return Got;
    };
    EXPECT_FALSE(snf::TWaveFormat::Read(ReadAt, static_cast<std::int64_t>(Bytes.size())));
}

// The common tags in words, the same in the extensible form, whose number is the real one.
TEST(Cli, WaveFormatNamesTheCommonTags) {
    const std::vector<std::pair<std::uint16_t, std::string>> Names = {
        {0x0002, "MS ADPCM"},      {0x0011, "IMA ADPCM"},   {0x0014, "G.723 ADPCM"},
        {0x0020, "Yamaha ADPCM"},  {0x0031, "GSM 6.10"},    {0x0040, "G.721 ADPCM"},
        {0x0042, "G.723.1"},       {0x0045, "G.726 ADPCM"}, {0x0050, "MPEG Layer 1/2"},
        {0x0055, "MPEG Layer 3"},  {0x028F, "G.722 ADPCM"}, {0x0160, "WMA v1"},
        {0x0161, "WMA"},           {0x0162, "WMA Pro"},     {0x0163, "WMA Lossless"},
        {0x2000, "AC-3"},          {0x00FF, "AAC"},         {0xF1AC, "FLAC"},
        {0x4143, "format 0x4143"},
    };
    for (const auto& [Tag, Name] : Names) {
        SCOPED_TRACE(Name);
        const auto Plain =
            TWaveFormat::Parse(Riff(Fmt(Tag, 1, 8000, 4, 4000, 256) + Chunk("data", "")));
        const auto Extensible = TWaveFormat::Parse(Riff(
            Fmt(0xFFFE, 1, 8000, 4, 4000, 256, ExtensibleTail(4, 4, Tag)) + Chunk("data", "")));
        ASSERT_TRUE(Plain && Extensible);
        EXPECT_EQ(Plain->FormatName(), Name);
        EXPECT_EQ(Extensible->FormatName(), Name);
        EXPECT_EQ(Extensible->FormatTag(), Tag);
    }
}

TEST(Cli, SecondsTextHasTwoDecimals) {
    EXPECT_EQ(snf::SecondsText(1.519), "1.52");
    EXPECT_EQ(snf::SecondsText(0), "0.00");
}

} // namespace
} // namespace snftest
