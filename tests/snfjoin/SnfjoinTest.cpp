// snfjoin as scripts and people meet it: arguments, exit status, messages, and above all the
// round trip: what snfsplit unpacks from a canonical archive, snfjoin puts back byte for byte.
#include "support/FileFaults.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using snftest::ListDir;
using snftest::NativePath;
using snftest::PackedArchive;
using snftest::ReadFile;
using snftest::TTempDir;
using snftest::WriteFile;
using snftest::WriteRawArchive;

// Runs snfjoin, and snfsplit where an archive must first be unpacked, as separate processes on
// files in a temporary folder, then checks exit status, output, folder listing and archive bytes.
// Tables of rows drive much of it: a row gives the arguments and what must come out, and InDir()
// puts the real folder into both, since its name is known only at run time. Runs that are refused
// or interrupted are checked for what they leave behind as well as for what they say. The progress
// bar and the signals need a terminal and are tested outside Windows only.
struct TRoundTripCase {
    std::string Name;
    std::string Archive; // its file name
    std::vector<std::string> Entries;
    // Of the full name of the folder that holds the archive; 0 for the test's own. Windows'
    // classic limit is 260.
    std::size_t FolderLength = 0;
};

void PrintTo(const TRoundTripCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class RoundTripTest : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(RoundTripTest, SplitThenJoinGivesTheArchiveBack) {
    const TRoundTripCase& Case = GetParam();
    const TTempDir Dir;
    const std::string Folder =
        Case.FolderLength ? snftest::MakeDeepDir(Dir.Path(), Case.FolderLength) : Dir.Path();
    const std::string Archive = Folder + NativePath("/" + Case.Archive);
    // A second name beside the archive: the first join creates a new file without -f, the second
    // replaces an old one, and both ways must give the same bytes.
    const std::string Other = Folder + NativePath("/z.snf");
    const std::string Bytes = PackedArchive(Case.Entries);
    WriteRawArchive(Archive, Bytes);

    const TProgramRun Split = RunProgram(SNFSPLIT_PATH, {Archive});
    // Ends the test here on failure: without the folder that snfsplit makes, Archive + "__", the
    // joins below have nothing to read.
    ASSERT_EQ(Split.ExitStatus, 0) << Split.Err;
    const TProgramRun Join = RunProgram(SNFJOIN_PATH, {Other, Archive + "__"});
    EXPECT_EQ(Join.ExitStatus, 0);
    EXPECT_EQ(Join.Out + Join.Err, "");
    EXPECT_TRUE(ReadFile(Other) == Bytes) << "not the same bytes";
    // Back over the archive it came from, as a script mends one in place.
    const TProgramRun Again = RunProgram(SNFJOIN_PATH, {"-f", Archive, Archive + "__"});
    EXPECT_EQ(Again.ExitStatus, 0);
    EXPECT_EQ(Again.Out + Again.Err, "");
    EXPECT_TRUE(ReadFile(Archive) == Bytes) << "not the same bytes over the archive";
    std::vector<std::string> Left{Case.Archive, Case.Archive + "__", "z.snf"};
    // Sorted at run time because the order depends on the row: "a.snf" comes before "z.snf", but
    // the UTF-8 bytes of "речь.snf" come after it.
    std::sort(Left.begin(), Left.end());
    EXPECT_EQ(ListDir(Folder), Left) << "a temporary file was left";
}

// Entry K is K % 7 copies of one letter: entry 0 is empty, entry 8 is "i", entry 13 is "nnnnnn".
// Neighbours always differ in length, so two of them changing places would show in the bytes.
std::vector<std::string> ManyEntries(std::size_t Count) {
    std::vector<std::string> Entries(Count);
    for (std::size_t K = 0; K < Count; ++K)
        Entries[K] = std::string(K % 7, static_cast<char>('a' + K % 26));
    return Entries;
}

// The deep rows lie on both sides of the 260 limit. A folder of 258 still fits, but a separator
// and "speech.snf" bring the archive's name to 269, so there only the names inside the folder are
// too long; from 300 on the folder's own name is too long as well.
INSTANTIATE_TEST_SUITE_P(
    Snfjoin, RoundTripTest,
    testing::Values(TRoundTripCase{"Empty", "a.snf", {}},
                    TRoundTripCase{"EmptyEntries", "a.snf", {"", "", "RIFF", ""}},
                    TRoundTripCase{"OneEntry", "a.snf", {"RIFF-one"}},
                    TRoundTripCase{"LargeEntry", "a.snf", {std::string(300000, 'x'), "y"}},
                    TRoundTripCase{"Thousands", "a.snf", ManyEntries(3000)},
                    TRoundTripCase{"Cyrillic", "речь.snf", {"один", "два"}},
                    TRoundTripCase{"DeepFolder258", "speech.snf", {"one", "two"}, 258},
                    TRoundTripCase{"DeepFolder300", "speech.snf", {"one", "two"}, 300},
                    TRoundTripCase{"DeepFolder1000", "речь.snf", {"один", "", "три"}, 1000},
                    TRoundTripCase{"EmptyInADeepFolder", "a.snf", {}, 300}),
    [](const auto& Info) { return Info.param.Name; });

// One run in a folder holding one.wav ("first"), two.wav ("second"), an old b.snf and a
// numbered folder set__ (1.wav, 2.wav, 4.wav). In Args and the expected texts, "%/" stands
// for the folder and a following "/" for the system's separator.
struct TRunCase {
    std::string Name;
    std::vector<std::string> Args;
    int ExitStatus;
    // Only the beginning of standard output, unlike Err, which is compared whole: the Help row
    // gives the first line and the Version row "snfjoin 1.", so neither depends on the text that
    // follows.
    std::string Out;
    std::string Err;
    std::string Archive; // b.snf afterwards
};

void PrintTo(const TRunCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Copies Text and replaces each "%/name" by Dir.Path(name). The name ends before a space, a colon
// or a newline, or at the end of the text, so a row cannot use a name that contains one of these.
// In "snfjoin: %/b.snf: exists" the mark is at 9 and the end at 16, which gives Dir.Path("b.snf");
// copying goes on from the colon.
std::string InDir(const std::string& Text, const TTempDir& Dir) {
    std::string Result;
    for (std::size_t At = 0; At < Text.size();) {
        const std::size_t Mark = Text.find("%/", At);
        if (Mark == std::string::npos) {
            Result += Text.substr(At);
            break;
        }
        Result += Text.substr(At, Mark - At);
        const std::size_t End = Text.find_first_of(" :\n", Mark);
        Result += Dir.Path(Text.substr(Mark + 2, End == std::string::npos ? End : End - Mark - 2));
        // The character that ended the name is not consumed, so the next turn copies it with the
        // text that follows.
        At = End == std::string::npos ? Text.size() : End;
    }
    return Result;
}

class RunTest : public testing::TestWithParam<TRunCase> {};

TEST_P(RunTest, StatusMessagesAndArchive) {
    const TRunCase& Case = GetParam();
    const TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    WriteFile(Dir.Path("two.wav"), "second");
    WriteFile(Dir.Path("b.snf"), "old");
    snftest::MakeDir(Dir.Path("set__"));
    // There is no 3.wav: the Gap row needs a numbered folder with a hole in it, and its message
    // names that file.
    for (const char* Name : {"1.wav", "2.wav", "4.wav"})
        WriteFile(Dir.Path("set__/") + Name, Name);
    std::vector<std::string> Args;
    for (const std::string& Arg : Case.Args)
        Args.push_back(InDir(Arg, Dir));

    const TProgramRun Run = RunProgram(SNFJOIN_PATH, Args);
    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
    EXPECT_EQ(Run.Out.substr(0, InDir(Case.Out, Dir).size()), InDir(Case.Out, Dir));
    EXPECT_EQ(Run.Err, InDir(Case.Err, Dir));
    EXPECT_EQ(ReadFile(Dir.Path("b.snf")), Case.Archive);
    EXPECT_EQ(ListDir(Dir.Path()),
              (std::vector<std::string>{"b.snf", "one.wav", "set__", "two.wav"}))
        << "a temporary file was left";
}

// Follows the reason when the command line itself makes no sense, which ends with status 2. A run
// that fails later ends with status 1 and gives no such hint.
const std::string TryHelp = "\nTry 'snfjoin --help' for more information.\n";
const std::string OneTwo = PackedArchive({"first", "second"});

// Rows that fail in spite of -f still expect "old" in b.snf: an input that cannot be read must not
// cost the archive that was there. Their messages name the archive first, then the input at fault.
std::vector<TRunCase> RunCases() {
    std::vector<TRunCase> Cases{
        TRunCase{"NoArguments", {}, 2, "", "snfjoin: no archive given" + TryHelp, "old"},
        TRunCase{"NoFiles",
                 {"-f", "%/b.snf"},
                 2,
                 "",
                 "snfjoin: no file or folder given" + TryHelp,
                 "old"},
        TRunCase{"UnknownLong",
                 {"--bogus", "%/b.snf", "%/one.wav"},
                 2,
                 "",
                 "snfjoin: unknown option '--bogus'" + TryHelp,
                 "old"},
        TRunCase{"UnknownShort",
                 {"-fx", "%/b.snf", "%/one.wav"},
                 2,
                 "",
                 "snfjoin: unknown option '-x'" + TryHelp,
                 "old"},
        TRunCase{"AmbiguousLong",
                 {"--ver", "%/b.snf", "%/one.wav"},
                 2,
                 "",
                 "snfjoin: option '--ver' is ambiguous; possibilities: '--verbose' '--version'" +
                     TryHelp,
                 "old"},
        TRunCase{"Help", {"--help"}, 0, "Usage: snfjoin [OPTION]... ARCHIVE FILE...\n", "", "old"},
        TRunCase{"Version", {"--version"}, 0, "snfjoin 1.", "", "old"},
        TRunCase{"Exists",
                 {"%/b.snf", "%/one.wav"},
                 1,
                 "",
                 "snfjoin: %/b.snf: exists (use -f to replace it)\n",
                 "old"},
        TRunCase{"Force", {"-f", "%/b.snf", "%/one.wav", "%/two.wav"}, 0, "", "", OneTwo},
        TRunCase{"ForceLongAfterTheFiles",
                 {"%/b.snf", "%/one.wav", "%/two.wav", "--force"},
                 0,
                 "",
                 "",
                 OneTwo},
        TRunCase{"CombinedVerbose",
                 {"-qfv", "%/b.snf", "%/one.wav", "%/two.wav"},
                 0,
                 "%/one.wav\n%/two.wav\n",
                 "",
                 OneTwo},
        TRunCase{"Gap",
                 {"-f", "%/b.snf", "%/set__"},
                 1,
                 "",
                 "snfjoin: %/b.snf: Missing file %/set__/3.wav\n",
                 "old"},
        TRunCase{"MissingInput",
                 {"-f", "%/b.snf", "%/one.wav", "%/nosuch.wav"},
                 1,
                 "",
                 "snfjoin: %/b.snf: Cannot open file %/nosuch.wav: No such file or directory\n",
                 "old"},
        TRunCase{"FolderAmongFiles",
                 {"-f", "%/b.snf", "%/one.wav", "%/set__"},
                 1,
                 "",
                 "snfjoin: %/b.snf: Cannot open file %/set__: Is a directory\n",
                 "old"}};
#ifdef _WIN32
    // As Windows programs do: the shell leaves both to the program.
    Cases.push_back({"HelpTheWindowsWay",
                     {"/?"},
                     0,
                     "Usage: snfjoin [OPTION]... ARCHIVE FILE...\n",
                     "",
                     "old"});
    // The program expands the pattern itself here, and the matches must come out as one.wav, then
    // two.wav, to give OneTwo; the .wav files inside set__ are not matched.
    Cases.push_back({"Wildcards", {"-f", "%/b.snf", "%/*.wav"}, 0, "", "", OneTwo});
    // A pattern with no match is kept as typed and treated as a name, which fails because Windows
    // allows no * in one.
    Cases.push_back({"WildcardMatchingNothing",
                     {"-f", "%/b.snf", "%/*.none"},
                     1,
                     "",
                     "snfjoin: %/b.snf: Cannot open file %/*.none: not a valid file name\n",
                     "old"});
#else
    // The shell expands patterns; one that reaches us is a name like any other.
    Cases.push_back({"NoWildcards",
                     {"-f", "%/b.snf", "%/*.wav"},
                     1,
                     "",
                     "snfjoin: %/b.snf: Cannot open file %/*.wav: No such file or directory\n",
                     "old"});
#endif
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(Snfjoin, RunTest, testing::ValuesIn(RunCases()),
                         [](const auto& Info) { return Info.param.Name; });

// Output that cannot be written is an error, as in GNU tools: one line on stderr, status 1;
// the archive itself is written all the same.
TEST(Snfjoin, StdoutWriteErrorFailsTheRun) {
    const TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    // The -v matters: it makes the program print the name of one.wav, and with nothing to print
    // there would be no write to fail. Standard output is open for reading only, so that write is
    // refused.
    const TProgramRun Run =
        RunProgram(SNFJOIN_PATH, {"-v", Dir.Path("a.snf"), Dir.Path("one.wav")}, TStdout::ReadOnly);
    EXPECT_EQ(Run.ExitStatus, 1);
#ifdef _WIN32
    EXPECT_EQ(Run.Err.rfind("snfjoin: write error", 0), 0u) << Run.Err;
#else
    EXPECT_EQ(Run.Err, "snfjoin: write error: Bad file descriptor\n");
#endif
    EXPECT_EQ(ReadFile(Dir.Path("a.snf")), PackedArchive({"first"}));
}

// Refusals that name what they are about: the archive when it is no file to replace, an input
// when it is a link in the folder or the archive itself. One line, status 1, nothing written.
struct TRefusalCase {
    std::string Name;
    // Makes the obstacle in the folder that holds one.wav; ENotHere skips the row.
    std::function<void(const TTempDir& Dir)> Setup;
    std::vector<std::string> Args; // "%/" for the folder, as above
    std::string Err;
};

void PrintTo(const TRefusalCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SnfjoinRefusal : public testing::TestWithParam<TRefusalCase> {};

TEST_P(SnfjoinRefusal, OneLineStatusOneNothingWritten) {
    const TRefusalCase& Case = GetParam();
    const TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    try {
        Case.Setup(Dir);
    } catch (const snftest::ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
    // Taken after Setup, so that the obstacle counts as already there and only what snfjoin adds
    // or removes shows.
    const std::vector<std::string> Before = ListDir(Dir.Path());
    // Only a regular file is read back. This is false for a folder, a dangling link or a missing
    // a.snf, and for a FIFO too, where reading would wait for a writer that never comes.
    const bool ArchiveThere = std::filesystem::is_regular_file(snftest::FsPath(Dir.Path("a.snf")));
    const std::string Old = ArchiveThere ? ReadFile(Dir.Path("a.snf")) : "";
    std::vector<std::string> Args;
    for (const std::string& Arg : Case.Args)
        Args.push_back(InDir(Arg, Dir));
    const TProgramRun Run = RunProgram(SNFJOIN_PATH, Args);
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, InDir(Case.Err, Dir));
    EXPECT_EQ(ListDir(Dir.Path()), Before) << "something was written";
    if (ArchiveThere) {
        EXPECT_EQ(ReadFile(Dir.Path("a.snf")), Old) << "the archive there was touched";
    }
}

// A link as the archive is not refused for being a link: ForceWritesThroughALink below shows one
// being followed. The dangling one is refused because there is no regular file at its end to
// replace.
std::vector<TRefusalCase> RefusalCases() {
    std::vector<TRefusalCase> Cases{
        {"LinkInTheFolder",
         [](const TTempDir& Dir) {
             snftest::MakeDir(Dir.Path("set"));
             WriteFile(Dir.Path("set/1.wav"), "1");
             // The link leads to a readable file, so the refusal can only come from 2.wav being a
             // link, not from a missing target.
             snftest::MakeSymlink(NativePath("../one.wav"), Dir.Path("set/2.wav"));
         },
         {"%/a.snf", "%/set"},
         "snfjoin: %/set/2.wav: is a symbolic link\n"},
        {"InputIsTheArchive",
         [](const TTempDir& Dir) { WriteFile(Dir.Path("a.snf"), "old"); },
         {"-f", "%/a.snf", "%/one.wav", "%/a.snf"},
         "snfjoin: %/a.snf: is the archive itself\n"},
        {"ArchiveIsAFolder",
         [](const TTempDir& Dir) { snftest::MakeDir(Dir.Path("a.snf")); },
         {"-f", "%/a.snf", "%/one.wav"},
         "snfjoin: %/a.snf: not a regular file\n"},
        {"ArchiveIsADanglingLink",
         [](const TTempDir& Dir) { snftest::MakeSymlink("nowhere", Dir.Path("a.snf")); },
         {"-f", "%/a.snf", "%/one.wav"},
         "snfjoin: %/a.snf: not a regular file\n"},
    };
#ifndef _WIN32
    // Never taken for a folder of no entries, which would make an empty archive.
    for (const bool Force : {false, true})
        Cases.push_back({Force ? "UnlistableFolderOverAnArchive" : "UnlistableFolder",
                         [Force](const TTempDir& Dir) {
                             if (::geteuid() == 0)
                                 throw snftest::ENotHere(
                                     "root lists every folder, whatever its permissions");
                             snftest::MakeDir(Dir.Path("set"));
                             // The folder does have an entry, but with mode 0300 its owner may
                             // enter it and not list it, so reading its names fails.
                             WriteFile(Dir.Path("set/1.wav"), "1");
                             ::chmod(Dir.Path("set").c_str(), 0300);
                             // Force is captured by value because the row is run long after the
                             // loop that made it has ended.
                             if (Force)
                                 WriteFile(Dir.Path("a.snf"), PackedArchive({"old"}));
                         },
                         Force ? std::vector<std::string>{"-f", "%/a.snf", "%/set"}
                               : std::vector<std::string>{"%/a.snf", "%/set"},
                         "snfjoin: %/a.snf: Cannot open file %/set: Permission denied\n"});
    // Opening a FIFO for writing normally waits until someone reads from it, and nobody does here,
    // so the kind of file has to be found out before such an open.
    Cases.push_back({"ArchiveIsAFifo",
                     [](const TTempDir& Dir) { snftest::MakeFifo(Dir.Path("a.snf")); },
                     {"-f", "%/a.snf", "%/one.wav"},
                     "snfjoin: %/a.snf: not a regular file\n"});
#endif
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(Snfjoin, SnfjoinRefusal, testing::ValuesIn(RefusalCases()),
                         [](const auto& Info) { return Info.param.Name; });

// -f through a link: the file at its end is replaced, the link stays.
TEST(Snfjoin, ForceWritesThroughALink) {
    const TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    snftest::MakeDir(Dir.Path("sub"));
    WriteFile(Dir.Path("sub/real.snf"), "old");
    try {
        snftest::MakeSymlink(NativePath("sub/real.snf"), Dir.Path("a.snf"));
    } catch (const snftest::ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
    const TProgramRun Run =
        RunProgram(SNFJOIN_PATH, {"-f", Dir.Path("a.snf"), Dir.Path("one.wav")});
    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    // is_symlink looks at a.snf itself and does not follow it. Renaming a new file over the link
    // would turn it into a regular file and leave "old" in sub/real.snf.
    EXPECT_TRUE(std::filesystem::is_symlink(snftest::FsPath(Dir.Path("a.snf"))));
    EXPECT_EQ(ReadFile(Dir.Path("sub/real.snf")), PackedArchive({"first"}));
    // A temporary file made beside the real archive would be left in sub, not next to the link.
    EXPECT_EQ(ListDir(Dir.Path("sub")), std::vector<std::string>{"real.snf"});
}

TEST(Snfjoin, EmptyFolderMakesAnArchiveOfNoEntries) {
    const TTempDir Dir;
    snftest::MakeDir(Dir.Path("empty"));
    const TProgramRun Run = RunProgram(SNFJOIN_PATH, {Dir.Path("a.snf"), Dir.Path("empty")});
    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    // An archive with no entries is two zero bytes, not a file of no length.
    EXPECT_EQ(ReadFile(Dir.Path("a.snf")), std::string(2, '\0'));
}

#ifndef _WIN32
struct TTerminalCase {
    std::string Name;
    std::vector<std::string> Options;
    std::string Start, End; // what the terminal shows first and last; both "" for nothing
};

void PrintTo(const TTerminalCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SnfjoinTerminal : public testing::TestWithParam<TTerminalCase> {};

TEST_P(SnfjoinTerminal, BarShowsAndIsWiped) {
    const TTerminalCase& Case = GetParam();
    const TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    std::vector<std::string> Args = Case.Options;
    // The same file given twice makes two entries, so the bar counts to 2.
    Args.insert(Args.end(), {Dir.Path("a.snf"), Dir.Path("one.wav"), Dir.Path("one.wav")});
    const TProgramRun Run = RunProgramOnTerminal(SNFJOIN_PATH, Args);
    EXPECT_EQ(Run.ExitStatus, 0);
    // starts_with and ends_with accept any text when given "", so silence has to be checked on its
    // own.
    if (Case.Start.empty() && Case.End.empty()) {
        EXPECT_EQ(Run.Err, "");
    }
    EXPECT_TRUE(Run.Err.starts_with(Case.Start)) << Run.Err;
    EXPECT_TRUE(Run.Err.ends_with(Case.End)) << Run.Err;
}

// Drawn when the range is set and after the last entry, then wiped; frames in between depend
// on the clock.
INSTANTIATE_TEST_SUITE_P(
    Snfjoin, SnfjoinTerminal,
    testing::Values(TTerminalCase{"Quiet", {"-q"}, "", ""},
                    TTerminalCase{"Bar",
                                  {},
                                  "\r[                              ] entry 0 of 2",
                                  "\r[##############################] entry 2 of 2\r\033[K"}),
    [](const auto& Info) { return Info.param.Name; });

// A stop request, whenever it lands once the bar shows, removes the temporary file, leaves the
// old archive as it was, wipes the bar and ends the program by the same signal.
class SnfjoinInterrupt : public testing::TestWithParam<int> {};

TEST_P(SnfjoinInterrupt, LeavesNothingAndTheOldArchive) {
    const int Signal = GetParam();
    const TTempDir Dir;
    // One sparse 8 MiB file given 200 times: too much to copy before the signal lands.
    WriteFile(Dir.Path("big.wav"), "");
    // 8 << 20 is 8388608 bytes, so the 200 inputs come to 1600 MiB. If copying were over before
    // the signal came, the run would end normally and the check of Run.Signal would fail.
    std::filesystem::resize_file(snftest::FsPath(Dir.Path("big.wav")), 8 << 20);
    WriteFile(Dir.Path("a.snf"), "old");
    std::vector<std::string> Args{"-f", Dir.Path("a.snf")};
    Args.insert(Args.end(), 200, Dir.Path("big.wav"));

    // "] entry " is a piece of the bar that is the same whatever the count. The signal waits for
    // it, so it cannot land before the bar is drawn.
    const TProgramRun Run = RunProgramOnTerminal(SNFJOIN_PATH, Args, "] entry ", Signal);

    // A program that caught the signal and then simply exited would have an exit status and no
    // signal; whoever waits for it, such as a shell running a script, can tell the two apart.
    ASSERT_EQ(Run.Signal, Signal) << "exit status " << Run.ExitStatus << ": " << Run.Err;
    // The bar is erased first, so the message starts on a clean line. The terminal turns the
    // program's "\n" into "\r\n", which is why this text ends differently from those in
    // RunCases().
    const std::string Last =
        "\r\033[Ksnfjoin: " + Dir.Path("a.snf") + ": interrupted, nothing written\r\n";
    EXPECT_TRUE(Run.Err.ends_with(Last)) << Run.Err;
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"a.snf", "big.wav"}));
    EXPECT_EQ(ReadFile(Dir.Path("a.snf")), "old");
}

INSTANTIATE_TEST_SUITE_P(SnfjoinTerminal, SnfjoinInterrupt,
                         testing::Values(SIGINT, SIGTERM, SIGHUP), [](const auto& Info) {
                             // Test names must be unique, and whatever is not SIGINT or SIGTERM is
                             // called SIGHUP here, so a fourth signal in the list needs a branch
                             // of its own.
                             return Info.param == SIGINT    ? "SIGINT"
                                    : Info.param == SIGTERM ? "SIGTERM"
                                                            : "SIGHUP";
                         });
#endif

} // namespace
