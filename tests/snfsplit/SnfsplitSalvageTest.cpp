// --salvage: archives made whole and then damaged on purpose (the head zeroed or cut away,
// the offsets shuffled, the end cut off inside a clip) give back their clips by their own
// RIFF headers; --list --salvage shows what it would write; the options and statuses.
#include "SnfsplitRun.h"
#include "support/WaveBytes.h"

#ifdef _WIN32
#include "support/Wine.h"
#else
#include "support/FileFaults.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#endif

namespace snftest {
namespace {

// 48 bytes, 4 samples at 8000 Hz.
const std::string A = Riff(Fmt() + Chunk("data", Samples(4)));
// 4,044 bytes, 0.5 s.
const std::string B = Riff(Fmt() + Chunk("data", Samples(4000)));
// 844 bytes, 0.1 s, whose samples hold "RIFF" and a whole clip header.
const std::string C =
    Riff(Fmt() + Chunk("data", "RIFF" + Le32(4) + "WAVE" + "RIFF" + Samples(784)));

// 52 bytes, as a writer to a pipe leaves them: no sizes.
const std::string Streamed = StreamedRiff(0xFFFFFFFF, Fmt(), 0xFFFFFFFF, Samples(8));

// The archive as snfjoin would write it: 14 bytes of head, then A at 14, B at 62, C at 4,106.
const std::string Whole = PackedArchive({A, B, C});

std::string Zeroed(std::string Bytes, std::size_t Count) {
    Bytes.replace(0, Count, std::string(Count, '\0'));
    return Bytes;
}

struct TSalvageCase {
    std::string Name;
    std::string Bytes;
    std::vector<std::string> Clips; // what 1.wav, 2.wav, ... hold afterwards; no other files
    std::string Err;                // after "snfsplit: ARCHIVE: "; "" for none
    int ExitStatus;
    // With --list, alone and with --json: the same but for a clip cut short, which the listing
    // shows in its row and which is no failure there.
    int ListExitStatus;
};

void PrintTo(const TSalvageCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SalvageTest : public testing::TestWithParam<TSalvageCase> {};

TEST_P(SalvageTest, WritesTheClipsInFileOrder) {
    const TSalvageCase& Case = GetParam();
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, Case.Bytes);

    const TProgramRun Run = Snfsplit({"--salvage", Archive});

    EXPECT_EQ(Run.Err, Case.Err.empty() ? "" : "snfsplit: " + Archive + ": " + Case.Err + "\n");
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
    for (const std::vector<std::string>& Args :
         {std::vector<std::string>{"-l", "--salvage", Archive},
          {"-l", "--salvage", "--json", Archive}}) {
        SCOPED_TRACE(Args[Args.size() - 2]);
        const TProgramRun Listed = Snfsplit(Args);
        EXPECT_EQ(Listed.ExitStatus, Case.ListExitStatus);
        EXPECT_EQ(Listed.Err,
                  Case.ListExitStatus == 0 ? "" : "snfsplit: " + Archive + ": " + Case.Err + "\n");
    }
    if (Case.Clips.empty()) { // nothing made
        EXPECT_EQ(ListDir(Dir.Path()), std::vector<std::string>{"a.snf"});
        return;
    }
    ASSERT_EQ(ListDir(Archive + "__"), EntryNames(Case.Clips.size()));
    for (std::size_t K = 1; K <= Case.Clips.size(); ++K)
        EXPECT_TRUE(ReadFile(Dir.Path("a.snf__/" + std::to_string(K) + ".wav")) ==
                    Case.Clips[K - 1])
            << "clip " << K << " differs";
}

INSTANTIATE_TEST_SUITE_P(
    Snfsplit, SalvageTest,
    testing::Values(
        TSalvageCase{"WholeArchive", Whole, {A, B, C}, "", 0, 0},
        TSalvageCase{"HeadZeroed", Zeroed(Whole, 14), {A, B, C}, "", 0, 0},
        TSalvageCase{"HeadCutAway", Whole.substr(5), {A, B, C}, "", 0, 0},
        // By the offsets C would come first; the clips go in the order the file holds them.
        TSalvageCase{
            "OffsetsShuffled", ArchiveBytes({4106, 14, 62}, A + B + C), {A, B, C}, "", 0, 0},
        // Garbage before, between (at odd offsets) and after the clips is left out.
        TSalvageCase{"Garbage", "\x03\x07" + A + "junk!" + C + "RIFF", {A, C}, "", 0, 0},
        TSalvageCase{"EndCutOffInAClip",
                     Zeroed(Whole, 2).substr(0, 14 + 48 + 2000),
                     {A, B.substr(0, 2000)},
                     "clip 2: cut short: its RIFF size says 4,044 bytes, the file holds 2,000 of "
                     "them",
                     1,
                     0},
        // Clips written to a pipe end where the next begins, not where their sizes would.
        TSalvageCase{"StreamClipsEndAtTheNext",
                     Zeroed(PackedArchive({Streamed, A, Streamed, Streamed}), 14),
                     {Streamed, A, Streamed, Streamed},
                     "",
                     0,
                     0},
        TSalvageCase{
            "NoClip", "no sound: RIFF alone, WAVE alone", {}, "no RIFF WAVE clip found", 1, 1},
        TSalvageCase{"Empty", "", {}, "no RIFF WAVE clip found", 1, 1}),
    [](const testing::TestParamInfo<TSalvageCase>& Info) { return Info.param.Name; });

TEST(SnfsplitSalvage, ListShowsClipsAndGapsAndWritesNothing) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf"), Junk = Dir.Path("junk.snf");
    // A RIFF WAVE file without a format, one written to a pipe, then B cut off after 1,000
    // bytes.
    const std::string NoFormat = Riff(Chunk("data", Samples(4)));
    WriteRawArchive(Archive, std::string(14, '\0') + A + "junk!" + C + NoFormat + Streamed +
                                 B.substr(0, 1000));
    WriteRawArchive(Junk, "no sound");

    const TProgramRun Run = Snfsplit({"-l", "--salvage", Archive, Dir.Path("none.snf"), Junk});

    EXPECT_EQ(Run.Out, Archive +
                           ":\n"
                           " clip      offset      length  format\n"
                           "    *           0          14  in no clip\n"
                           "    1          14          48  PCM 8000 Hz 8-bit mono 0.00 s\n"
                           "    *          62           5  in no clip\n"
                           "    2          67         844  PCM 8000 Hz 8-bit mono 0.10 s\n"
                           "    3         911          24  * not a sound\n"
                           "    4         935          52  PCM 8000 Hz 8-bit mono 0.00 s, size "
                           "unknown (written as a stream: it ends where the next clip begins)\n"
                           "    5         987        1000  PCM 8000 Hz 8-bit mono 0.12 s, "
                           "cut short (its RIFF size says 4,044 bytes)\n"
                           "5 clips, 1968 bytes, 0.22 s, 19 bytes in no clip\n"
                           "\n"
                           "\n" +
                           Junk +
                           ":\n"
                           " clip      offset      length  format\n"
                           "    *           0           8  in no clip\n"
                           "0 clips, 0 bytes, 0.00 s, 8 bytes in no clip\n");
    EXPECT_EQ(Run.Err, "snfsplit: " + Dir.Path("none.snf") + ": Cannot open file " +
                           Dir.Path("none.snf") + ": No such file or directory\n" +
                           "snfsplit: " + Junk + ": no RIFF WAVE clip found\n");
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"a.snf", "junk.snf"}));
}

// Count clips of 12 bytes, a header with nothing after it: the smallest file of that many.
std::string TinyClips(std::size_t Count) {
    std::string Clips;
    for (std::size_t K = 0; K < Count; ++K)
        Clips += Riff("");
    return Clips;
}

// What is said of a.snf in Dir, of one clip more than an archive holds.
std::string StoppedSaid(const TTempDir& Dir) {
    return "snfsplit: " + Dir.Path("a.snf") +
           ": stopped at clip 65,536 (byte 786,420): an archive holds at most 65,535 clips\n";
}

// More clips than an archive holds: the 65,535 it can hold are listed, the rest of the file is
// left out, and that is said, with status 1; a file with that many exactly is listed whole.
TEST(SnfsplitSalvage, ListStopsAtTheMostClipsAnArchiveHolds) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf"), Exactly = Dir.Path("b.snf");
    WriteRawArchive(Archive, TinyClips(65536) + "more");
    WriteRawArchive(Exactly, TinyClips(65535));
    const std::string Totals = "65535 clips, 786420 bytes, 0.00 s, 0 bytes in no clip\n";

    const TProgramRun Table = Snfsplit({"-l", "--salvage", Archive});
    EXPECT_EQ(Table.ExitStatus, 1);
    EXPECT_EQ(Table.Err, StoppedSaid(Dir));
    EXPECT_TRUE(Table.Out.ends_with("65535      786408          12  * not a sound\n" + Totals))
        << Table.Out.substr(Table.Out.size() - std::min<std::size_t>(Table.Out.size(), 200));

    const TProgramRun Json = Snfsplit({"-l", "--salvage", "--json", Archive});
    EXPECT_EQ(Json.ExitStatus, 1);
    EXPECT_EQ(Json.Err, StoppedSaid(Dir));
    EXPECT_TRUE(Json.Out.ends_with(
        R"j({"clip":65535,"offset":786408,"length":12,"claimed":12,"cut_short":false,)j"
        R"j("size_unknown":false,"sound":null}],"gaps":[],"stopped_at":786420,"error":null})j"
        "\n"))
        << Json.Out.substr(Json.Out.size() - std::min<std::size_t>(Json.Out.size(), 200));

    const TProgramRun Whole = Snfsplit({"-l", "--salvage", Exactly});
    EXPECT_EQ(Whole.ExitStatus, 0) << Whole.Err;
    EXPECT_TRUE(Whole.Out.ends_with(Totals));
}

// Writing stops at the same clip: 65,535 files and no more, said, status 1.
TEST(SnfsplitSalvage, WritesNoMoreClipsThanAnArchiveHolds) {
#ifdef _WIN32
    // Wine reads the whole folder to look up each new name: minutes for this many files. The
    // bound is the same code that runs on Linux.
    if (RunningUnderWine())
        GTEST_SKIP() << "65,535 files in one folder are quadratic under Wine";
#endif
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, TinyClips(65536) + "more");

    const TProgramRun Run = Snfsplit({"--salvage", Archive});

    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Err, StoppedSaid(Dir));
    EXPECT_EQ(Run.Out, "");
    ASSERT_EQ(ListDir(Archive + "__"), EntryNames(65535));
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/65535.wav")), Riff(""));
}

// -C puts the folder elsewhere, -k leaves a file that is there alone, -v names each file
// written; without -k the same run replaces it.
TEST(SnfsplitSalvage, DirectoryKeepAndVerbose) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf"), Out = Dir.Path("out/a.snf__");
    WriteRawArchive(Archive, Zeroed(PackedArchive({A, B}), HeadSize(2)));
    MakeDir(Dir.Path("out"));
    MakeDir(Out);
    WriteFile(Dir.Path("out/a.snf__/2.wav"), "old");

    const TProgramRun Kept = Snfsplit({"--salvage", "-kv", "-C", Dir.Path("out"), Archive});

    EXPECT_EQ(Kept.ExitStatus, 0) << Kept.Err;
    EXPECT_EQ(Kept.Out, Dir.Path("out/a.snf__/1.wav") + "\n");
    EXPECT_EQ(ReadFile(Dir.Path("out/a.snf__/1.wav")), A);
    EXPECT_EQ(ReadFile(Dir.Path("out/a.snf__/2.wav")), "old");
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"a.snf", "out"}));

    const TProgramRun Replaced =
        Snfsplit({"--salvage", "-v", "--directory", Dir.Path("out"), Archive});

    EXPECT_EQ(Replaced.ExitStatus, 0) << Replaced.Err;
    EXPECT_EQ(Replaced.Out,
              Dir.Path("out/a.snf__/1.wav") + "\n" + Dir.Path("out/a.snf__/2.wav") + "\n");
    EXPECT_TRUE(ReadFile(Dir.Path("out/a.snf__/2.wav")) == B);
    EXPECT_EQ(ListDir(Out), EntryNames(2));
}

// Each archive on its own: one that cannot be opened or holds no clip leaves no folder, one
// cut short keeps what it has; any of them makes the status 1.
TEST(SnfsplitSalvage, EachArchiveOnItsOwn) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("cut.snf"), Whole.substr(0, 100));
    WriteRawArchive(Dir.Path("none.snf"), "nothing");
    WriteRawArchive(Dir.Path("good.snf"), Zeroed(Whole, 14));

    const TProgramRun Run =
        Snfsplit({"--salvage", "-q", Dir.Path("cut.snf"), Dir.Path("missing.snf"),
                  Dir.Path("none.snf"), Dir.Path("good.snf")});

    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Err, "snfsplit: " + Dir.Path("cut.snf") +
                           ": clip 2: cut short: its RIFF size says 4,044 bytes, the file holds 38 "
                           "of them\n"
                           "snfsplit: " +
                           Dir.Path("missing.snf") + ": Cannot open file " +
                           Dir.Path("missing.snf") +
                           ": No such file or directory\n"
                           "snfsplit: " +
                           Dir.Path("none.snf") + ": no RIFF WAVE clip found\n");
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"cut.snf", "cut.snf__", "good.snf",
                                                             "good.snf__", "none.snf"}));
    EXPECT_EQ(ReadFile(Dir.Path("cut.snf__/2.wav")), B.substr(0, 38));
    EXPECT_EQ(ListDir(Dir.Path("good.snf__")), EntryNames(3));
    EXPECT_EQ(Snfsplit({"--salvage", Dir.Path("good.snf")}).ExitStatus, 0);
}

// The clips are found by their headers, one after another: no entry to choose, no head to
// test, no stdout, no workers.
TEST(SnfsplitSalvage, UsageErrors) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, Whole);
    const std::vector<std::vector<std::string>> Refused = {
        {"--salvage", "-t", Archive},      {"-O", "--salvage", Archive},
        {"--salvage", "-e", "1", Archive}, {"--salvage", "--entries=2-3", "-l", Archive},
        {"--salvage", "-j", "1", Archive}, {"--jobs=4", "--salvage", Archive},
    };
    for (const std::vector<std::string>& Args : Refused) {
        SCOPED_TRACE(Args[0] + " " + Args[1]);
        const TProgramRun Run = Snfsplit(Args);
        EXPECT_EQ(Run.ExitStatus, 2);
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(Run.Err, "snfsplit: --salvage goes with none of --test, --to-stdout, --entries, "
                           "--jobs\n"
                           "Try 'snfsplit --help' for more information.\n");
    }
    const TProgramRun Valued = Snfsplit({"--salvage=yes", Archive});
    EXPECT_EQ(Valued.ExitStatus, 2);
    EXPECT_EQ(Valued.Err, "snfsplit: option '--salvage' takes no value\n"
                          "Try 'snfsplit --help' for more information.\n");
    EXPECT_EQ(ListDir(Dir.Path()), std::vector<std::string>{"a.snf"});
}

#ifndef _WIN32 // no per-process file-size limit, no pseudo-terminal (support/FileFaults.h)
// A clip the disk cannot take is removed and said so, as unpacking says it of an entry.
TEST(SnfsplitSalvage, WriteFailureRemovesTheClipCutShort) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, "xx" + A + Riff(Fmt() + Chunk("data", Samples(1 << 20))));

    TProgramRun Run;
    {
        const TFileSizeLimit Full(1000);
        Run = Snfsplit({"--salvage", Archive});
    }

    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Err, "snfsplit: " + Archive + ": clip 2: Stream write error (File too large); " +
                           Dir.Path("a.snf__/2.wav") + " removed, as it was cut short\n");
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(1));
}

// The bar counts the archive's bytes and is wiped before the message of a clip cut short.
TEST(SnfsplitSalvage, BarCountsBytesOnATerminal) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, Whole.substr(0, 3000)); // 3 KiB

    const TProgramRun Run = RunProgramOnTerminal(SNFSPLIT_PATH, {"--salvage", Archive});

    EXPECT_EQ(Run.ExitStatus, 1);
    const std::string Wipe = "\r\033[K";
    EXPECT_NE(Run.Err.find("] 3 of 3 KiB" + Wipe), std::string::npos) << Run.Err;
    EXPECT_TRUE(Run.Err.ends_with(Wipe + "snfsplit: " + Archive +
                                  ": clip 2: cut short: its RIFF size says 4,044 bytes, the file "
                                  "holds 2,938 of them\r\n"))
        << Run.Err;
}

// A stop removes the clip being written, keeps the whole ones before it, says where it landed
// and ends the program by the signal.
TEST(SnfsplitSalvage, StopRemovesTheClipBeingWritten) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("big.snf");
    // Clips of 8 MiB, each a hole between its header and a mark at its end, too many to
    // write before the signal lands.
    constexpr int Clips = 200;
    constexpr std::int32_t ClipSize = 8 << 20;
    {
        std::ofstream Out(FsPath(Archive), std::ios::binary);
        for (int K = 0; K < Clips; ++K) {
            Out.seekp(std::streamoff{K} * ClipSize + 3) << "RIFF" << Le32(ClipSize - 8) << "WAVE";
            Out.seekp(std::streamoff{K + 1} * ClipSize + 3 - 4) << "mark";
        }
        ASSERT_TRUE(Out.flush());
    }

    const TProgramRun Run =
        RunProgramOnTerminal(SNFSPLIT_PATH, {"--salvage", Archive}, " KiB", SIGINT);

    ASSERT_EQ(Run.Signal, SIGINT) << "exit status " << Run.ExitStatus << ": " << Run.Err;
    // The message follows the wiped bar and ends the output. It lands in a clip almost
    // always; in the search between two clips (or before the first) it names the last done.
    const std::string Head = "\r\033[Ksnfsplit: " + Archive + ": interrupted at byte ";
    const std::size_t At = Run.Err.rfind(Head);
    ASSERT_NE(At, std::string::npos) << Run.Err;
    long long Byte = 0;
    int Clip = 0;
    char Where[6] = {};
    const std::string Said = Run.Err.substr(At + Head.size());
    std::string Digits = Said.substr(0, Said.find(' '));
    std::erase(Digits, ',');
    const std::string Rest = Said.substr(Said.find(' '));
    ASSERT_EQ(Digits.find_first_not_of("0123456789"), std::string::npos) << Said;
    Byte = std::stoll(Digits);
    std::size_t Whole = 0;
    if (Rest == " of 1,677,721,603, before any clip\r\n") {
        EXPECT_EQ(Byte, 0);
    } else {
        ASSERT_EQ(std::sscanf(Rest.c_str(), " of 1,677,721,603, %5s clip %d\r\n", Where, &Clip), 2)
            << Said;
        const bool In = std::string(Where) == "in";
        ASSERT_TRUE(In || std::string(Where) == "after") << Said;
        Whole = static_cast<std::size_t>(In ? Clip - 1 : Clip);
        EXPECT_EQ(Byte, static_cast<long long>(In ? Clip - 1 : Clip) * ClipSize + 3) << Said;
    }
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(Whole));
    for (std::size_t K = 1; K <= Whole; ++K)
        EXPECT_EQ(
            std::filesystem::file_size(FsPath(Dir.Path("big.snf__/" + std::to_string(K) + ".wav"))),
            std::uintmax_t{ClipSize});
}
#endif

} // namespace
} // namespace snftest
