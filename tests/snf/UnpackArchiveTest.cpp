// Whole runs over archives whose heads and entries are laid out case by case: which files
// appear, what each holds, how the progress moves and how the run ends.
#include "UnpackRun.h"
#include "support/FileFaults.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace snftest {
namespace {

constexpr std::int32_t Piece = 61440;
const std::string ReadError = "Stream read error";

struct TUnpackCase {
    std::string Name;
    std::string Archive;              // the whole file
    std::vector<std::string> Entries; // what 1.wav, 2.wav, ... hold afterwards; no other files
    std::string Error;                // "" for a run that succeeds
    int Finished;                     // entries done: the last position set
};

std::string Pattern(std::size_t Size, unsigned Seed) {
    std::string Bytes(Size, '\0');
    for (std::size_t I = 0; I < Size; ++I)
        Bytes[I] = static_cast<char>((I * 31 + Seed + I / 251) & 0xFF);
    return Bytes;
}

std::vector<TUnpackCase> Cases() {
    std::vector<TUnpackCase> C;
    const std::string H = Le16(1) + Le32(6); // one entry right after its head

    // Heads that hold no entries, or that the file cuts short.
    C.push_back({"EmptyFile", "", {}, "", 0});
    C.push_back({"CountZeroIgnoresTheRest", Le16(0) + "trailing bytes", {}, "", 0});
    C.push_back({"OneByteThreeMeansThreeEntriesOfZeroOffset", "\x03", {"", "", "\x03"}, "", 3});
    C.push_back({"CountOnlyOffsetsAllZero", Le16(3), {"", "", Le16(3)}, "", 3});
    C.push_back({"SixBytesCountOneOffsetSix", Le16(1) + Le32(6), {""}, "", 1});
    // Offset 2 cut after 1, 2, 3 bytes: they are its low bytes, the missing high bytes are 0.
    C.push_back({"TableCutAfterOneByte", Le16(2) + Le32(6) + "\x07", {"\x07", ""}, "", 2});
    C.push_back({"TableCutAfterTwoBytes",
                 Le16(2) + Le32(6) + std::string("\x07\x00", 2),
                 {"\x07", std::string(1, '\0')},
                 "",
                 2});
    C.push_back({"TableCutAfterThreeBytes",
                 Le16(2) + Le32(6) + std::string("\x07\x00\x00", 3),
                 {"\x07", std::string(2, '\0')},
                 "",
                 2});
    // A missing offset is 0: the entry before it has a negative length.
    C.push_back({"TableCutBeforeAnOffset", Le16(3) + Le32(6), {""}, ReadError, 0});

    // Ordinary archives.
    C.push_back({"OneEntryRunsToTheEnd", H + "hello", {"hello"}, "", 1});
    C.push_back({"PackedEntries",
                 PackedArchive({"RIFF", "a", "wave data"}),
                 {"RIFF", "a", "wave data"},
                 "",
                 3});
    // Bytes between the table and the first entry belong to nobody.
    C.push_back({"GapBeforeFirstEntry",
                 ArchiveBytes({20, 23, 23}, "GGGGGGabcdefg"),
                 {"abc", "", "defg"},
                 "",
                 3});
    C.push_back(
        {"EqualOffsetsGiveAnEmptyEntry", ArchiveBytes({10, 10}, "xyz"), {"", "xyz"}, "", 2});
    C.push_back(
        {"LastOffsetAtTheEndGivesAnEmptyEntry", ArchiveBytes({10, 13}, "xyz"), {"xyz", ""}, "", 2});
    {
        std::vector<std::string> Twelve;
        for (char Ch = 'a'; Ch < 'a' + 12; ++Ch)
            Twelve.push_back(std::string(static_cast<std::size_t>(Ch - 'a' + 1), Ch));
        C.push_back(
            {"TwelveEntriesNamedWithoutLeadingZeros", PackedArchive(Twelve), Twelve, "", 12});
    }
    // Entries far larger than one copy piece, with edges on and beside piece boundaries.
    C.push_back({"EntriesAroundPieceSize",
                 PackedArchive({Pattern(Piece - 1, 1), Pattern(Piece, 2), Pattern(Piece + 1, 3),
                                Pattern(3 * Piece + 17, 4)}),
                 {Pattern(Piece - 1, 1), Pattern(Piece, 2), Pattern(Piece + 1, 3),
                  Pattern(3 * Piece + 17, 4)},
                 "",
                 4});
    // Small entries are read a megabyte at a time: entries on both sides of that window's
    // edges, then one cut short by the end of the file once the window has moved on.
    {
        constexpr std::int32_t Size = 30011, Count = 40, Head = 2 + 4 * (Count + 2);
        std::vector<std::int32_t> Offsets;
        std::vector<std::string> Entries;
        std::string Data;
        for (std::int32_t K = 0; K < Count; ++K) {
            Offsets.push_back(Head + K * Size);
            Entries.push_back(Pattern(Size, static_cast<unsigned>(K)));
            Data += Entries.back();
        }
        Offsets.push_back(Head + Count * Size);
        Offsets.push_back(Head + Count * Size + 1000);
        Entries.emplace_back();
        C.push_back({"SmallEntriesAcrossReadAheadWindows",
                     ArchiveBytes(Offsets, Data + Pattern(500, 99)), Entries, ReadError, Count});
    }

    // Lengths that cannot be copied end the run; the entry's file is there, empty.
    C.push_back({"OffsetsOutOfOrder", ArchiveBytes({12, 10}, "abcd"), {""}, ReadError, 0});
    C.push_back(
        {"LaterOffsetsOutOfOrder", ArchiveBytes({14, 16, 15}, "abcdef"), {"ab", ""}, ReadError, 1});
    C.push_back({"OnlyOffsetBeyondTheEnd", Le16(1) + Le32(7), {""}, ReadError, 0});
    // A zero length beyond the end is no failure; the last entry's negative length is.
    C.push_back({"LastOffsetBeyondTheEnd", ArchiveBytes({12, 12}, ""), {"", ""}, ReadError, 1});
    C.push_back({"EntryStartsBeyondTheEndWithLargerOffsetAfter",
                 ArchiveBytes({20, 30}, ""),
                 {""},
                 ReadError,
                 0});
    C.push_back(
        {"NextOffsetBeyondTheEnd", ArchiveBytes({14, 16, 40}, "abcd"), {"ab", ""}, ReadError, 1});
    // An entry cut by the end of the file keeps the whole pieces before the one that failed.
    {
        const std::string Data = Pattern(2 * Piece + 100, 5);
        C.push_back({"EntryCutShortAfterTwoPieces",
                     ArchiveBytes({10, 10 + 200000}, Data),
                     {Data.substr(0, 2 * Piece)},
                     ReadError,
                     0});
        C.push_back({"EntryCutShortInsideTheFirstPiece",
                     ArchiveBytes({10, 10 + Piece}, Data.substr(0, Piece - 1)),
                     {""},
                     ReadError,
                     0});
    }

    // Offsets of 2^31 and more read as negative: no seek reaches them, so the entry is never
    // filled from wherever the archive happened to stand.
    C.push_back({"NegativeOffsetWithAPlausibleLength",
                 ArchiveBytes({INT32_MIN, INT32_MIN + 3}, "abcdef"),
                 {""},
                 ReadError,
                 0});
    C.push_back(
        {"NegativeOffsetOfLengthZero", ArchiveBytes({-8, -8, 14}, "abc"), {""}, ReadError, 0});
    C.push_back({"LastOffsetNegative", ArchiveBytes({10, -1}, "abc"), {""}, ReadError, 0});
    return C;
}

// The count as the file holds it: its first two bytes, a missing byte being 0.
int StoredCount(const std::string& Archive) {
    const auto Byte = [&](std::size_t I) {
        return I < Archive.size() ? static_cast<unsigned char>(Archive[I]) : 0;
    };
    return Byte(0) | Byte(1) << 8;
}

void PrintTo(const TUnpackCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UnpackCase : public ::testing::TestWithParam<TUnpackCase> {};

TEST_P(UnpackCase, WritesEntriesMovesProgressAndEndsAsExpected) {
    const TUnpackCase& Case = GetParam();
    TTempDir Dir;
    const std::string Archive = Dir.Path("speech.snf");
    WriteRawArchive(Archive, Case.Archive);

    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Archive, Progress), Case.Error);

    const std::string Folder = Dir.Path("speech.snf__");
    EXPECT_EQ(ListDir(Folder), EntryNames(Case.Entries.size()));
    for (std::size_t K = 1; K <= Case.Entries.size(); ++K) {
        const std::string Entry = Folder + "/" + std::to_string(K) + ".wav";
        ASSERT_TRUE(FileExists(Entry)) << Entry;
        EXPECT_EQ(ReadFile(Entry), Case.Entries[K - 1]) << Entry;
    }
    EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(StoredCount(Case.Archive), Case.Finished));
    if (Case.Finished == 0) {
        EXPECT_EQ(Progress.Position(), 77) << "a run that finished nothing moves nothing";
    }
    EXPECT_EQ(ReadFile(Archive), Case.Archive) << "the archive is only read";

    // Nothing is left open: the same archive unpacks again at once, to the same end.
    EXPECT_TRUE(CanLockExclusive(Archive));
    TRecordingProgress Again;
    EXPECT_EQ(UnpackError(Archive, Again), Case.Error);
    EXPECT_EQ(Again.Log(), Progress.Log());
    EXPECT_EQ(ListDir(Folder), EntryNames(Case.Entries.size()));

    // The command line's call with nothing chosen writes the same entries, moves the same
    // progress and ends the same way.
    const std::string Copy = Dir.Path("copy.snf");
    WriteRawArchive(Copy, Case.Archive);
    TRecordingProgress NoOptions;
    EXPECT_EQ(UnpackError(Copy, snf::TUnpackOptions{}, NoOptions), Case.Error);
    EXPECT_EQ(NoOptions.Log(), Progress.Log());
    EXPECT_EQ(ListDir(Copy + "__"), EntryNames(Case.Entries.size()));
    for (std::size_t K = 1; K <= Case.Entries.size(); ++K)
        EXPECT_EQ(ReadFile(Copy + "__/" + std::to_string(K) + ".wav"), Case.Entries[K - 1]);

    // The command line's rule, with one worker and with many, to the same end: the entry a
    // failure struck is removed and named, nothing past it stays, and the names written are
    // told in entry order.
    const std::size_t Whole =
        Case.Error.empty() ? Case.Entries.size() : static_cast<std::size_t>(Case.Finished);
    for (const unsigned Jobs : {1U, 8U}) {
        SCOPED_TRACE(std::to_string(Jobs) + " workers");
        const std::string Run = Dir.Path("run" + std::to_string(Jobs) + ".snf");
        WriteRawArchive(Run, Case.Archive);
        std::vector<std::string> Written, Removed;
        snf::TUnpackOptions Options;
        Options.Jobs = Jobs;
        Options.OnWritten = [&Written](const std::string& Name) { Written.push_back(Name); };
        Options.OnCutEntryRemoved = [&Removed](const std::string& Name) {
            Removed.push_back(Name);
        };
        TRecordingProgress Workers;
        EXPECT_EQ(UnpackError(Run, Options, Workers), Case.Error);
        EXPECT_EQ(Workers.Log(), Progress.Log());
        EXPECT_EQ(ListDir(Run + "__"), EntryNames(Whole));
        std::vector<std::string> Told;
        for (std::size_t K = 1; K <= Whole; ++K) {
            EXPECT_EQ(ReadFile(Run + "__/" + std::to_string(K) + ".wav"), Case.Entries[K - 1]);
            Told.push_back(NativePath(Run + "__/" + std::to_string(K) + ".wav"));
        }
        EXPECT_EQ(Written, Told);
        EXPECT_EQ(Removed, Case.Error.empty()
                               ? std::vector<std::string>{}
                               : std::vector<std::string>{
                                     NativePath(Run + "__/" + std::to_string(Whole + 1) + ".wav")});
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, UnpackCase, ::testing::ValuesIn(Cases()),
                         [](const auto& Info) { return Info.param.Name; });

// What one command-line run leaves: its end, the progress, the names told and removed (inside
// the folder), and every file in the folder with its bytes.
struct TRunResult {
    std::string Error;
    std::vector<std::string> Log, Written, Removed;
    std::vector<std::pair<std::string, std::string>> Files;
    bool operator==(const TRunResult&) const = default;
};

void PrintTo(const TRunResult& Result, std::ostream* Out) {
    *Out << "error '" << Result.Error << "', " << Result.Log.size() << " steps, "
         << Result.Written.size() << " written, " << Result.Removed.size() << " removed, "
         << Result.Files.size() << " files";
}

// Many workers against one over random archives, odd heads among them, into fresh and reused
// folders, with -k and -e lists: any difference at all fails.
TEST(UnpackWorkers, RandomArchivesEndAsWithOneWorker) {
    std::mt19937 Random(29);
    const auto Pick = [&Random](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(Random);
    };
    TTempDir Dir;
    for (int Round = 0; Round < 200; ++Round) {
        SCOPED_TRACE("archive " + std::to_string(Round));
        const int Count = Pick(0, 40);
        const std::int32_t Head = 2 + 4 * Count;
        std::vector<std::int32_t> Offsets;
        std::int32_t At = Head;
        for (int K = 0; K < Count; ++K) {
            Offsets.push_back(At);
            const int Kind = Pick(0, 19);
            At += Kind < 12   ? Pick(0, 3000)
                  : Kind < 17 ? Pick(Piece - 2, Piece + 2)
                              : Pick(100000, 200000);
        }
        std::string Data =
            Pattern(static_cast<std::size_t>(At - Head), static_cast<unsigned>(Round));
        // A few heads are damaged: an offset past the end, out of order or negative, or the
        // file cut short.
        for (int Damage = Pick(0, 3) == 0 ? Pick(1, 2) : 0; Damage > 0 && Count > 0; --Damage) {
            const int Kind = Pick(0, 2);
            Offsets[static_cast<std::size_t>(Pick(0, Count - 1))] = Kind == 0   ? At + Pick(1, 5000)
                                                                    : Kind == 1 ? Pick(Head, At)
                                                                                : -Pick(1, 100);
        }
        if (Pick(0, 5) == 0)
            Data.resize(static_cast<std::size_t>(Pick(0, static_cast<int>(Data.size()))));
        const std::string Bytes = ArchiveBytes(Offsets, Data);

        snf::TUnpackOptions Options;
        Options.KeepOldFiles = Pick(0, 3) == 0;
        if (Count > 0 && Pick(0, 3) == 0)
            for (int R = Pick(1, 4); R > 0; --R) {
                const auto First = static_cast<std::uint32_t>(Pick(1, Count));
                Options.Entries.push_back(
                    {First, static_cast<std::uint32_t>(Pick(static_cast<int>(First), Count))});
            }
        std::vector<int> Stale;
        if (Count > 0 && Pick(0, 2) == 0)
            for (int S = Pick(1, 5); S > 0; --S)
                Stale.push_back(Pick(1, Count));

        std::vector<TRunResult> Results;
        for (const unsigned Jobs : {1U, 8U}) {
            const std::string Archive =
                Dir.Path(std::to_string(Round) + "-" + std::to_string(Jobs) + ".snf");
            const std::string Folder = Archive + "__/";
            WriteRawArchive(Archive, Bytes);
            if (!Stale.empty())
                MakeDir(Archive + "__");
            for (const int K : Stale)
                WriteFile(Folder + std::to_string(K) + ".wav", "stale");
            TRunResult Result;
            const auto Inside = [&Folder](const std::string& Name) {
                return Name.substr(Folder.size());
            };
            Options.Jobs = Jobs;
            Options.OnWritten = [&](const std::string& Name) {
                Result.Written.push_back(Inside(Name));
            };
            Options.OnCutEntryRemoved = [&](const std::string& Name) {
                Result.Removed.push_back(Inside(Name));
            };
            TRecordingProgress Progress;
            Result.Error = UnpackError(Archive, Options, Progress);
            Result.Log = Progress.Log();
            if (FileExists(Folder))
                for (const std::string& Name : ListDir(Folder))
                    Result.Files.emplace_back(Name, ReadFile(Folder + Name));
            Results.push_back(Result);
        }
        ASSERT_EQ(Results[1], Results[0]);
    }
}

} // namespace
} // namespace snftest
