// The round trip over random canonical archives: `snfsplit --test` finds nothing wrong with
// them, and snfjoin puts back byte for byte what snfsplit unpacked. A failure shows the seed;
// SNF_ROUNDTRIP_SEED set to it makes the same archives again; set to "random", new ones.
#include "SnfsplitRun.h"
#include "snf/HeadReader.h"
#include "support/WaveBytes.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace snftest {
namespace {

using TRandom = std::mt19937;
using snf::THeadReader;

// Each archive costs three program starts, and Wine makes a start slow, and each file made or
// read slower still. The first three are always the shapes that matter most: no entries, one,
// and many small ones, enough to pass the end of ManyBlocks of the head reader's blocks.
#ifdef _WIN32
constexpr int ArchiveCount = 6;
constexpr std::size_t ManyBlocks = 1;
#else
constexpr int ArchiveCount = 40;
constexpr std::size_t ManyBlocks = 2;
#endif
enum class EShape { NoEntries, OneEntry, Many, Some };
constexpr int ManyAt = 2; // the archive whose rebuilt copy is tested as well

EShape ShapeOf(int Index) {
    return Index == 0        ? EShape::NoEntries
           : Index == 1      ? EShape::OneEntry
           : Index == ManyAt ? EShape::Many
                             : EShape::Some;
}

std::uint32_t Draw(TRandom& Random, std::uint32_t Low, std::uint32_t High) {
    return std::uniform_int_distribution<std::uint32_t>(Low, High)(Random);
}

bool OneIn(TRandom& Random, std::uint32_t N) {
    return Draw(Random, 1, N) == 1;
}

template <class T, std::size_t N> T Pick(TRandom& Random, const T (&Choices)[N]) {
    return Choices[Draw(Random, 0, N - 1)];
}

std::string RandomBytes(TRandom& Random, std::size_t Count) {
    std::string Bytes(Count, '\0');
    for (char& Byte : Bytes)
        Byte = static_cast<char>(Draw(Random, 0, 255));
    return Bytes;
}

// How big the bodies of entries and chunks are: Mixed, mostly a few hundred bytes, now and then
// more than the head reader reads a block at a time for, or more than its block; Small, a few
// dozen, for an archive of nearly all heads, where the ends of the reader's blocks cut
// through them.
enum class ESizes { Mixed, Small };

std::uint32_t RandomSize(TRandom& Random, ESizes Sizes) {
    constexpr auto Block = static_cast<std::uint32_t>(snf::THeadReader::BlockSize);
    if (Sizes == ESizes::Small)
        return Draw(Random, 0, 48);
    if (OneIn(Random, 40))
        return Draw(Random, Block / 4, 2 * Block);
    if (OneIn(Random, 10))
        return Draw(Random, 600, 12000);
    return Draw(Random, 0, 600);
}

// Bytes that are no sound: anything but the start of a RIFF file, which would be a damaged one.
std::string Opaque(TRandom& Random, ESizes Sizes) {
    std::string Bytes = RandomBytes(Random, std::max<std::uint32_t>(1, RandomSize(Random, Sizes)));
    if (Bytes.starts_with("RIFF"))
        Bytes[0] = 'r';
    return Bytes;
}

// A chunk a player skips: before the format, between it and the data, or after the data.
std::pair<std::string, std::string> OtherChunk(TRandom& Random, ESizes Sizes) {
    const std::string Id = Pick(Random, {"LIST", "JUNK", "bext", "cue ", "smpl", "id3 "});
    // Now and then longer than the WAV reader's window, so that the walk skips it unread.
    const std::uint32_t Size =
        Sizes == ESizes::Mixed && OneIn(Random, 6) ? Draw(Random, 1000, 3000) : Draw(Random, 0, 40);
    return {Id, (Id == "LIST" ? "INFO" : "") + RandomBytes(Random, Size)};
}

// A whole WAV file: the format, its data in whole blocks (an odd count keeps its pad byte),
// chunks of other kinds around them.
std::string Wave(TRandom& Random, ESizes Sizes) {
    const std::int32_t Rate = Pick(Random, {8000, 11025, 22050, 44100, 48000, 96000});
    auto Channels = static_cast<std::uint16_t>(OneIn(Random, 8) ? 6 : Draw(Random, 1, 2));
    const std::uint32_t Wanted = OneIn(Random, 10) ? 0 : RandomSize(Random, Sizes);
    std::string Format;
    std::uint32_t DataBytes = 0;
    bool Fact = false; // a fact chunk with the sample count, as non-PCM writers add
    const auto Frames = [&](std::uint16_t Bits) {
        const std::uint32_t Align = Channels * Bits / 8u;
        DataBytes = Wanted / Align * Align;
        return DataBytes / Align;
    };
    std::uint32_t SampleCount = 0;
    switch (Draw(Random, 0, 4)) {
    case 0: { // PCM, with the extension's size or without
        const std::uint16_t Bits = Pick(
            Random, {std::uint16_t{8}, std::uint16_t{16}, std::uint16_t{24}, std::uint16_t{32}});
        Format = Fmt(1, Channels, Rate, Bits, -1, -1, OneIn(Random, 2) ? Le16(0) : "");
        SampleCount = Frames(Bits);
        break;
    }
    case 1: { // IEEE float
        const auto Bits = static_cast<std::uint16_t>(OneIn(Random, 3) ? 64 : 32);
        Format = Fmt(3, Channels, Rate, Bits, -1, -1, Le16(0));
        SampleCount = Frames(Bits);
        Fact = !OneIn(Random, 3);
        break;
    }
    case 2: // A-law or mu-law
        Format = Fmt(static_cast<std::uint16_t>(OneIn(Random, 2) ? 6 : 7), Channels, Rate, 8, -1,
                     -1, Le16(0));
        SampleCount = Frames(8);
        Fact = OneIn(Random, 2);
        break;
    case 3: { // extensible PCM, 24 valid bits in 32 now and then
        const std::uint16_t Bits =
            Pick(Random, {std::uint16_t{16}, std::uint16_t{24}, std::uint16_t{32}});
        const auto Valid = static_cast<std::uint16_t>(Bits == 32 && OneIn(Random, 2) ? 24 : Bits);
        const std::int32_t Mask = Channels == 6 ? 0x3F : Channels == 2 ? 0x3 : 0x4;
        Format = Fmt(0xFFFE, Channels, Rate, Bits, -1, -1, ExtensibleTail(Valid, Mask, 1));
        SampleCount = Frames(Bits);
        break;
    }
    default: { // IMA ADPCM: 505 samples a block, the last block may be short
        Channels = static_cast<std::uint16_t>(std::min<std::uint16_t>(Channels, 2));
        const auto Block = static_cast<std::uint16_t>(256 * Channels);
        Format = Fmt(0x11, Channels, Rate, 4, Rate * Block / 505, Block, Le16(2) + Le16(505));
        DataBytes = Wanted;
        // A block's header holds a frame, each 4 bytes of a channel after it 8 more.
        const std::uint32_t Rest = DataBytes % Block, Head = 4u * Channels;
        SampleCount = DataBytes / Block * 505 + (Rest < Head ? 0 : 1 + (Rest - Head) / Head * 8);
        Fact = !OneIn(Random, 4);
        break;
    }
    }

    std::string Chunks;
    bool LastOdd = false;
    const auto Add = [&](const std::string& Id, const std::string& Body) {
        Chunks += Chunk(Id, Body);
        LastOdd = Body.size() % 2 != 0;
    };
    const auto AddOthers = [&](std::uint32_t Most) {
        for (std::uint32_t N = Draw(Random, 0, Most); N > 0; --N) {
            const auto [Id, Body] = OtherChunk(Random, Sizes);
            Add(Id, Body);
        }
    };
    if (OneIn(Random, 4))
        AddOthers(1);
    Chunks += Format;
    if (Fact)
        Add("fact", Le32(static_cast<std::int32_t>(SampleCount)));
    AddOthers(2);
    Add("data", RandomBytes(Random, DataBytes));
    AddOthers(2);
    return LastOdd && OneIn(Random, 3) ? RiffPadUncounted(Chunks) : Riff(Chunks);
}

struct TArchive {
    std::vector<std::string> Entries;
    std::size_t Sounds = 0;
};

// Empty entries, opaque bytes and sounds, mixed.
void AddEntry(TRandom& Random, TArchive& Archive, ESizes Sizes = ESizes::Mixed) {
    const std::uint32_t Kind = Draw(Random, 1, 10);
    if (Kind == 1) {
        Archive.Entries.emplace_back();
    } else if (Kind <= 4) {
        Archive.Entries.push_back(Opaque(Random, Sizes));
    } else {
        Archive.Entries.push_back(Wave(Random, Sizes));
        ++Archive.Sounds;
    }
}

TArchive RandomArchive(TRandom& Random, EShape Shape) {
    TArchive Archive;
    switch (Shape) {
    case EShape::NoEntries:
        break;
    case EShape::OneEntry:
        AddEntry(Random, Archive);
        break;
    case EShape::Many: {
        std::size_t Size = 0;
        while (Archive.Entries.size() < 200 || Size <= ManyBlocks * snf::THeadReader::BlockSize) {
            AddEntry(Random, Archive, ESizes::Small);
            Size += Archive.Entries.back().size();
        }
        break;
    }
    case EShape::Some:
        for (std::uint32_t N = Draw(Random, 2, 30); N > 0; --N)
            AddEntry(Random, Archive);
        break;
    }
    return Archive;
}

std::string Counted(std::size_t N, const char* One, const char* Many) {
    return std::to_string(N) + " " + (N == 1 ? One : Many);
}

// "3 entries, 2 sounds, 1 not a sound", as `snfsplit --test` counts them.
std::string Contents(const TArchive& Archive) {
    const std::size_t NotSounds = Archive.Entries.size() - Archive.Sounds;
    return Counted(Archive.Entries.size(), "entry", "entries") + ", " +
           Counted(Archive.Sounds, "sound", "sounds") +
           (NotSounds == 0 ? "" : ", " + Counted(NotSounds, "not a sound", "not sounds"));
}

// Where two archives first differ, without printing hundreds of kilobytes; "" when alike.
std::string Difference(const std::string& Got, const std::string& Want) {
    if (Got == Want)
        return "";
    std::size_t At = 0;
    while (At < Got.size() && At < Want.size() && Got[At] == Want[At])
        ++At;
    return std::to_string(Got.size()) + " bytes where " + std::to_string(Want.size()) +
           " were expected, the first difference at byte " + std::to_string(At);
}

// The first lines of a program's messages: a fault in every entry would say so a thousand times.
std::string FirstLines(const std::string& Text) {
    constexpr int Shown = 5;
    std::size_t At = 0;
    for (int Line = 0; Line < Shown; ++Line) {
        const std::size_t End = Text.find('\n', At);
        if (End == std::string::npos)
            return Text;
        At = End + 1;
    }
    const auto More = std::count(Text.begin() + static_cast<std::ptrdiff_t>(At), Text.end(), '\n');
    return More == 0 ? Text : Text.substr(0, At) + "(" + std::to_string(More) + " lines more)\n";
}

void ExpectTestsClean(const std::string& Path, const TArchive& Archive) {
    const TProgramRun Run = Snfsplit({"--test", Path});
    EXPECT_EQ(FirstLines(Run.Err), "");
    EXPECT_EQ(Run.Out, Path + ": " + Contents(Archive) + ", no problems\n");
    EXPECT_EQ(Run.ExitStatus, 0);
}

void ExpectRoundTrip(const TArchive& Archive, bool TestRebuilt) {
    const TTempDir Dir;
    const std::string Path = Dir.Path("a.snf");
    const std::string Bytes = PackedArchive(Archive.Entries);
    WriteRawArchive(Path, Bytes);

    ExpectTestsClean(Path, Archive);

    const TProgramRun Split = Snfsplit({Path});
    ASSERT_EQ(Split.ExitStatus, 0) << Split.Err;
    EXPECT_EQ(Split.Out + Split.Err, "");
    ASSERT_EQ(ListDir(Path + "__"), EntryNames(Archive.Entries.size()));

    const std::string Rebuilt = Dir.Path("b.snf");
    const TProgramRun Join = RunProgram(SNFJOIN_PATH, {Rebuilt, Path + "__"});
    ASSERT_EQ(Join.ExitStatus, 0) << Join.Err;
    EXPECT_EQ(Join.Out + Join.Err, "");
    if (const std::string Why = Difference(ReadFile(Rebuilt), Bytes); !Why.empty()) {
        ADD_FAILURE() << "snfjoin wrote " << Why;
        // Which way it went wrong: the first entry file that is not its entry, if any.
        for (std::size_t K = 0; K < Archive.Entries.size(); ++K) {
            const std::string File = "a.snf__/" + std::to_string(K + 1) + ".wav";
            if (const std::string Wrong = Difference(ReadFile(Dir.Path(File)), Archive.Entries[K]);
                !Wrong.empty()) {
                ADD_FAILURE() << "snfsplit wrote " << File << ": " << Wrong;
                break;
            }
        }
    }
    if (TestRebuilt)
        ExpectTestsClean(Rebuilt, Archive);
}

// A seed gives the same archives again with the same standard library: each has its own
// uniform_int_distribution.
// The same archives on every run unless asked otherwise, so that a build is never failed by
// the draw; SNF_ROUNDTRIP_SEED=random draws new ones, a number replays a run.
constexpr std::uint32_t DefaultSeed = 20261216;

std::uint32_t RunSeed() {
    const char* Text = std::getenv("SNF_ROUNDTRIP_SEED");
    if (!Text || !*Text)
        return DefaultSeed;
    if (std::string_view(Text) == "random")
        return std::random_device{}();
    std::uint32_t Seed = 0;
    const char* End = Text + std::strlen(Text);
    if (const auto Read = std::from_chars(Text, End, Seed);
        Read.ec != std::errc() || Read.ptr != End)
        throw std::invalid_argument(std::string("SNF_ROUNDTRIP_SEED=") + Text +
                                    ": a seed is a number from 0 to 4294967295, or random");
    return Seed;
}

TEST(RoundTrip, RandomArchivesTestCleanAndComeBackWhole) {
    const std::uint32_t Seed = RunSeed();
    SCOPED_TRACE("SNF_ROUNDTRIP_SEED=" + std::to_string(Seed));
    TRandom Random(Seed);
    // Past the first archive that fails, the rest would only bury it.
    for (int I = 0; I < ArchiveCount && !HasFailure(); ++I) {
        const TArchive Archive = RandomArchive(Random, ShapeOf(I));
        SCOPED_TRACE("archive " + std::to_string(I + 1) + " of " + std::to_string(ArchiveCount) +
                     ": " + Contents(Archive));
        ExpectRoundTrip(Archive, I == ManyAt);
    }
}

} // namespace
} // namespace snftest
