// What each unpacking option does to the files and the output: -C, -e, -k, -O, -v.
#include "SnfsplitRun.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace snftest {
namespace {

// What each option does to the files and the output, over one archive of five entries.
// In Args, Out and Err "@" stands for the test's folder and a trailing "/"; "out" is a folder
// in it.
struct TOptionCase {
    std::string Name;
    std::vector<std::string> Args;
    int ExitStatus;
    std::string Out;
    std::string Err;
    std::vector<int> Beside; // the entries found in a.snf__ afterwards; none: no folder
    std::vector<int> InOut;  // the entries found in out/a.snf__ afterwards
    // Of the full name "@out" stands for, a folder deep inside out; 0 for out itself.
    std::size_t OutLength = 0;
};

void PrintTo(const TOptionCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class OptionTest : public testing::TestWithParam<TOptionCase> {};

// Entry 4's line ends must pass through -O as they are: stdout is no text stream.
const std::vector<std::string> FiveEntries{"RIFF-one", "", "three", "4\n4\r\n", "55555"};

std::vector<std::string> Names(const std::vector<int>& Entries) {
    std::vector<std::string> Result;
    for (const int K : Entries)
        Result.push_back(std::to_string(K) + ".wav");
    std::sort(Result.begin(), Result.end());
    return Result;
}

TEST_P(OptionTest, WritesTheChosenEntriesWhereAsked) {
    const TOptionCase& Case = GetParam();
    // One worker and many, to the same end.
    for (const char* Jobs : {"-j1", "--jobs=8"}) {
        SCOPED_TRACE(Jobs);
        const TTempDir Dir;
        WriteRawArchive(Dir.Path("a.snf"), PackedArchive(FiveEntries));
        snftest::MakeDir(Dir.Path("out"));
        const std::string Out =
            Case.OutLength ? MakeDeepDir(Dir.Path("out"), Case.OutLength) : Dir.Path("out");
        const auto Expand = [&](std::string Text) {
            for (std::size_t At; (At = Text.find("@out")) != std::string::npos;)
                Text.replace(At, 4, Out);
            for (std::size_t At; (At = Text.find('@')) != std::string::npos;)
                Text.replace(At, 1, Dir.Path() + "/");
            return NativePath(Text);
        };
        std::vector<std::string> Args{Jobs};
        for (const std::string& Arg : Case.Args)
            Args.push_back(Expand(Arg));

        const TProgramRun Run = Snfsplit(Args);

        EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
        EXPECT_EQ(Run.Out, Expand(Case.Out));
        EXPECT_EQ(Run.Err, Expand(Case.Err));
        for (const auto& [Folder, Entries] :
             {std::pair{Dir.Path("a.snf__"), Case.Beside},
              std::pair{Out + NativePath("/a.snf__"), Case.InOut}}) {
            EXPECT_EQ(ListDir(Folder), Names(Entries)) << Folder;
            EXPECT_EQ(snftest::FileExists(Folder), !Entries.empty()) << Folder;
            for (const int K : Entries)
                EXPECT_EQ(ReadFile(Folder + NativePath("/") + std::to_string(K) + ".wav"),
                          FiveEntries[static_cast<std::size_t>(K - 1)]);
        }
    }
}

const std::string AllFive = "RIFF-one"
                            "three"
                            "4\n4\r\n"
                            "55555";

INSTANTIATE_TEST_SUITE_P(
    Snfsplit, OptionTest,
    testing::Values(
        TOptionCase{"AllBeside", {"@a.snf"}, 0, "", "", {1, 2, 3, 4, 5}, {}},
        TOptionCase{"DirectoryShort", {"-C", "@out", "@a.snf"}, 0, "", "", {}, {1, 2, 3, 4, 5}},
        TOptionCase{
            "DirectoryWithItsSeparator", {"-C", "@out/", "@a.snf"}, 0, "", "", {}, {1, 2, 3, 4, 5}},
        // Past Windows' classic limit of 260 characters, and far past it.
        TOptionCase{"DirectoryDeep300",
                    {"-vC", "@out", "@a.snf"},
                    0,
                    "@out/a.snf__/1.wav\n@out/a.snf__/2.wav\n@out/a.snf__/3.wav\n"
                    "@out/a.snf__/4.wav\n@out/a.snf__/5.wav\n",
                    "",
                    {},
                    {1, 2, 3, 4, 5},
                    300},
        TOptionCase{"DirectoryDeep1000WithItsSeparator",
                    {"-C", "@out/", "@a.snf"},
                    0,
                    "",
                    "",
                    {},
                    {1, 2, 3, 4, 5},
                    1000},
        TOptionCase{"DirectoryLongWithEquals",
                    {"--directory=@out", "@a.snf"},
                    0,
                    "",
                    "",
                    {},
                    {1, 2, 3, 4, 5}},
        TOptionCase{
            "OptionsAfterTheArchive", {"@a.snf", "-qC", "@out", "-e", "2"}, 0, "", "", {}, {2}},
        TOptionCase{"EntriesInTheOrderGiven",
                    {"-v", "-e", "4,1-2", "@a.snf"},
                    0,
                    "@a.snf__/4.wav\n@a.snf__/1.wav\n@a.snf__/2.wav\n",
                    "",
                    {1, 2, 4},
                    {}},
        TOptionCase{"EntriesLongAsNextArgument",
                    {"--entries", "5", "--verbose", "@a.snf"},
                    0,
                    "@a.snf__/5.wav\n",
                    "",
                    {5},
                    {}},
        TOptionCase{"VerboseAndQuietCombined",
                    {"-qvC@out", "@a.snf"},
                    0,
                    "@out/a.snf__/1.wav\n@out/a.snf__/2.wav\n@out/a.snf__/3.wav\n"
                    "@out/a.snf__/4.wav\n@out/a.snf__/5.wav\n",
                    "",
                    {},
                    {1, 2, 3, 4, 5}},
        TOptionCase{"EntryBeyondTheArchiveWritesNothing",
                    {"-e", "2,9", "@a.snf"},
                    1,
                    "",
                    "snfsplit: @a.snf: no entry 9 (it holds 5)\n",
                    {},
                    {}},
        TOptionCase{"RangeBeyondTheArchive",
                    {"-v", "-e", "1", "-e", "4-70000", "@a.snf"},
                    1,
                    "",
                    "snfsplit: @a.snf: no entry 70000 (it holds 5)\n",
                    {},
                    {}},
        TOptionCase{"ToStdoutChosenEntries",
                    {"-O", "-e", "5,1,2,4", "@a.snf"},
                    0,
                    "55555RIFF-one4\n4\r\n",
                    "",
                    {},
                    {}},
        TOptionCase{
            "ToStdoutAllAndNoFileNamed", {"--to-stdout", "-v", "@a.snf"}, 0, AllFive, "", {}, {}},
        TOptionCase{"ToStdoutEntryBeyond",
                    {"-Oe6", "@a.snf"},
                    1,
                    "",
                    "snfsplit: @a.snf: no entry 6 (it holds 5)\n",
                    {},
                    {}}),
    [](const auto& Info) { return Info.param.Name; });

// -O: an entry that cannot be read whole gives none of its bytes and fails the archive; the
// entries before it are out already.
TEST(Snfsplit, ToStdoutStopsAtAnEntryThatCannotBeRead) {
    const TTempDir Dir;
    // Entry 1 is "ab"; entry 2 runs to offset 99, past the end of the 18-byte file.
    WriteArchive(Dir.Path("bad.snf"), {14, 16, 99}, "abcd");

    const TProgramRun Run = Snfsplit({"-O", Dir.Path("bad.snf")});

    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Out, "ab");
    EXPECT_EQ(Run.Err, "snfsplit: " + Dir.Path("bad.snf") +
                           ": entry 2: Stream read error (its end lies 81 bytes past the end of "
                           "the archive)\n");
    EXPECT_EQ(ListDir(Dir.Path()), std::vector<std::string>{"bad.snf"});
}

// -k: what is there stays as it is, a link included, and is not named; the rest is written.
TEST(Snfsplit, KeepOldFilesSkipsWhatExists) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf"), Folder = Dir.Path("a.snf__");
    WriteRawArchive(Archive, PackedArchive(FiveEntries));
    snftest::MakeDir(Folder);
    snftest::WriteFile(Dir.Path("a.snf__/1.wav"), "old one");
    snftest::MakeDir(Dir.Path("a.snf__/2.wav")); // would fail the run without -k
    std::vector<std::string> Kept{"1.wav", "2.wav"};
#ifndef _WIN32 // making links takes a privilege there
    snftest::WriteFile(Dir.Path("outside"), "not ours");
    std::filesystem::create_symlink(Dir.Path("outside"), Dir.Path("a.snf__/3.wav"));
    std::filesystem::create_symlink(Dir.Path("nowhere"), Dir.Path("a.snf__/4.wav"));
    Kept.insert(Kept.end(), {"3.wav", "4.wav"});
#endif
    std::string Written;
    for (std::size_t K = Kept.size() + 1; K <= 5; ++K)
        Written += Dir.Path("a.snf__/" + std::to_string(K) + ".wav") + "\n";

    // With many workers, as a name that is there already is never touched.
    const TProgramRun Run = Snfsplit({"-kv", "-j8", Archive});

    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(Run.Out, Written);
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/1.wav")), "old one");
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/5.wav")), "55555");
#ifndef _WIN32
    EXPECT_EQ(ReadFile(Dir.Path("outside")), "not ours");
    EXPECT_FALSE(snftest::FileExists(Dir.Path("nowhere")));
#endif
}

} // namespace
} // namespace snftest
