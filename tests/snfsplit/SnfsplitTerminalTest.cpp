// snfsplit on a terminal: the progress bar, wiped before errors and at the end, and a stop by
// a signal wherever it lands.
#include "SnfsplitRun.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <tuple>

namespace snftest {
namespace {

#ifndef _WIN32 // no pseudo-terminal to run it on (RunProgram.h)
TEST(SnfsplitTerminal, ShowsABarAndWipesItBeforeErrorsAndAtTheEnd) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"1", "2", "3"}));
    WriteArchive(Dir.Path("bad.snf"), {99}, "");

    const TProgramRun Run =
        RunProgramOnTerminal(SNFSPLIT_PATH, {Dir.Path("a.snf"), Dir.Path("bad.snf")});

    EXPECT_EQ(Run.ExitStatus, 1);
    const std::string Wipe = "\r\033[K";
    EXPECT_NE(Run.Err.find("] entry 3 of 3" + Wipe), std::string::npos) << Run.Err;
    // The error line starts on a wiped line and is the last thing printed.
    const std::string ErrorLine = Wipe + "snfsplit: " + Dir.Path("bad.snf") +
                                  ": entry 1: Stream read error (negative length); " +
                                  Dir.Path("bad.snf__/1.wav") + " removed, as it was cut short\r\n";
    ASSERT_GE(Run.Err.size(), ErrorLine.size());
    EXPECT_EQ(Run.Err.substr(Run.Err.size() - ErrorLine.size()), ErrorLine);
}

// A stop request, wherever it lands, removes the entry being written, keeps the whole ones,
// wipes the bar and ends the program by the same signal; in the folder -C chose too.
class SnfsplitInterrupt : public testing::TestWithParam<std::tuple<int, bool>> {};

// A few tiny entries, so some are likely whole when the signal lands, then many of 8 MiB,
// too many to finish before it. Sparse: each big entry is a hole between its two marks.
constexpr int TinyEntries = 5, BigEntries = 200;
constexpr std::int32_t BigSize = 8 << 20;

std::string InterruptEntry(int K) {
    if (K <= TinyEntries)
        return "tiny " + std::to_string(K);
    std::string Bytes(BigSize, '\0');
    const std::string Mark = "entry " + std::to_string(K);
    Bytes.replace(0, Mark.size(), Mark);
    Bytes.replace(Bytes.size() - Mark.size(), Mark.size(), Mark);
    return Bytes;
}

void WriteInterruptArchive(const std::string& Path) {
    const int Count = TinyEntries + BigEntries;
    std::vector<std::int32_t> Offsets;
    std::int32_t At = snftest::HeadSize(Count);
    for (int K = 1; K <= Count; ++K) {
        Offsets.push_back(At);
        At += K <= TinyEntries ? static_cast<std::int32_t>(InterruptEntry(K).size()) : BigSize;
    }
    std::ofstream Out(Path, std::ios::binary);
    Out << snftest::ArchiveBytes(Offsets, "");
    for (int K = 1; K <= Count; ++K) {
        const std::string Mark =
            K <= TinyEntries ? InterruptEntry(K) : "entry " + std::to_string(K);
        Out.seekp(Offsets[K - 1]) << Mark;
        if (K > TinyEntries)
            Out.seekp(Offsets[K - 1] + BigSize - static_cast<std::int32_t>(Mark.size())) << Mark;
    }
    ASSERT_TRUE(Out.flush());
}

TEST_P(SnfsplitInterrupt, RemovesTheEntryCutShortAndEndsByTheSignal) {
    const auto [Signal, Elsewhere] = GetParam();
    const TTempDir Dir;
    const std::string Archive = Dir.Path("big.snf");
    WriteInterruptArchive(Archive);
    const int Count = TinyEntries + BigEntries;
    std::vector<std::string> Args{Archive, Archive};
    std::string Folder = Archive + "__";
    if (Elsewhere) {
        snftest::MakeDir(Dir.Path("out"));
        Args.insert(Args.begin(), {"-kC", Dir.Path("out")});
        Folder = Dir.Path("out/big.snf__");
    }

    // The bar's first frame: the run has begun and is far from its end.
    const TProgramRun Run = RunProgramOnTerminal(SNFSPLIT_PATH, Args, "] entry ", Signal);

    ASSERT_EQ(Run.Signal, Signal) << "exit status " << Run.ExitStatus << ": " << Run.Err;
    // The message follows the wiped bar and ends the output; the second archive is not begun.
    const std::string Head = "\r\033[Ksnfsplit: " + Archive + ": interrupted at entry ";
    const std::string Tail = " of " + std::to_string(Count) + "\r\n";
    const std::size_t At = Run.Err.rfind(Head);
    ASSERT_NE(At, std::string::npos) << Run.Err;
    ASSERT_TRUE(Run.Err.ends_with(Tail)) << Run.Err;
    const std::string Number =
        Run.Err.substr(At + Head.size(), Run.Err.size() - At - Head.size() - Tail.size());
    ASSERT_TRUE(!Number.empty() && Number.find_first_not_of("0123456789") == std::string::npos)
        << Run.Err;
    const int Cut = std::stoi(Number);
    EXPECT_EQ(ListDir(Folder), EntryNames(static_cast<std::size_t>(Cut - 1)));
    if (Elsewhere) {
        EXPECT_EQ(ListDir(Archive + "__"), std::vector<std::string>{});
    }
    for (int K = 1; K < Cut; ++K)
        EXPECT_TRUE(ReadFile(Folder + "/" + std::to_string(K) + ".wav") == InterruptEntry(K))
            << "entry " << K << " is not whole";
}

INSTANTIATE_TEST_SUITE_P(SnfsplitTerminal, SnfsplitInterrupt,
                         testing::Combine(testing::Values(SIGINT, SIGTERM, SIGHUP),
                                          testing::Bool()),
                         [](const auto& Info) {
                             const int Signal = std::get<0>(Info.param);
                             return std::string(Signal == SIGINT    ? "SIGINT"
                                                : Signal == SIGTERM ? "SIGTERM"
                                                                    : "SIGHUP") +
                                    (std::get<1>(Info.param) ? "Elsewhere" : "");
                         });

// With -e the line names the entry itself and its place among the chosen ones, so that the
// rest can be asked for again; what was written is the chosen entries before it.
TEST(SnfsplitTerminal, InterruptAmongChosenEntriesNamesTheEntry) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("big.snf");
    WriteInterruptArchive(Archive);
    const int First = 4, Last = TinyEntries + BigEntries;

    const TProgramRun Run = RunProgramOnTerminal(
        SNFSPLIT_PATH, {"-e", std::to_string(First) + "-" + std::to_string(Last), Archive},
        "] entry ", SIGINT);

    ASSERT_EQ(Run.Signal, SIGINT) << Run.Err;
    const std::string Head = "snfsplit: " + Archive + ": interrupted at entry ";
    const std::size_t At = Run.Err.rfind(Head);
    ASSERT_NE(At, std::string::npos) << Run.Err;
    int Entry = 0, Place = 0, Chosen = 0;
    char Suffix[3] = {};
    ASSERT_EQ(std::sscanf(Run.Err.c_str() + At + Head.size(), "%d (the %d%2s of %d chosen)\r\n",
                          &Entry, &Place, Suffix, &Chosen),
              4)
        << Run.Err;
    EXPECT_EQ(Chosen, Last - First + 1);
    EXPECT_EQ(Entry, First + Place - 1);
    std::vector<std::string> Written;
    for (int K = First; K < Entry; ++K)
        Written.push_back(std::to_string(K) + ".wav");
    std::sort(Written.begin(), Written.end());
    EXPECT_EQ(ListDir(Archive + "__"), Written);
}

// -v on a terminal: each name starts on a line of its own, the bar wiped first.
TEST(SnfsplitTerminal, VerboseNamesStartOnAWipedLine) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"1", "2", "3"}));
    const TProgramRun Run = RunProgramOnTerminal(SNFSPLIT_PATH, {"-v", Dir.Path("a.snf")});
    EXPECT_EQ(Run.ExitStatus, 0);
    const std::string All = Run.Err + Run.Out;
    for (int K = 1; K <= 3; ++K) {
        const std::string Name = Dir.Path("a.snf__/" + std::to_string(K) + ".wav");
        const std::size_t At = All.find(Name);
        ASSERT_NE(At, std::string::npos) << All;
        EXPECT_TRUE(At == 0 || All[At - 1] == '\n' || All.substr(0, At).ends_with("\033[K"))
            << "name after the bar: " << All;
    }
}

TEST(SnfsplitTerminal, QuietShowsNothing) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"1", "2"}));
    const TProgramRun Run = RunProgramOnTerminal(SNFSPLIT_PATH, {"-q", Dir.Path("a.snf")});
    EXPECT_EQ(Run.ExitStatus, 0);
    EXPECT_EQ(Run.Err, "");
}
#endif

} // namespace
} // namespace snftest
