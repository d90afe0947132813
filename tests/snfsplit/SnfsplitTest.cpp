// The command line as scripts and people meet it: arguments, exit status, what it prints where,
// and the files it leaves.
#include "RunProgram.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <utility>

namespace {

using snftest::EntryNames;
using snftest::ListDir;
using snftest::NativePath;
using snftest::PackedArchive;
using snftest::ReadFile;
using snftest::TTempDir;
using snftest::WriteArchive;
using snftest::WriteRawArchive;

TProgramRun Snfsplit(const std::vector<std::string>& Args) {
    return RunProgram(SNFSPLIT_PATH, Args);
}

struct TUsageCase {
    std::string Name;
    std::vector<std::string> Args;
    int ExitStatus;
    std::string OutStart; // what standard output begins with
    std::string Err;      // the whole of standard error
};

void PrintTo(const TUsageCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UsageTest : public testing::TestWithParam<TUsageCase> {};

TEST_P(UsageTest, ExitStatusAndMessages) {
    const TUsageCase& Case = GetParam();
    const TProgramRun Run = Snfsplit(Case.Args);
    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
    EXPECT_EQ(Run.Out.substr(0, Case.OutStart.size()), Case.OutStart);
    EXPECT_EQ(Run.Err, Case.Err);
}

const std::string TryHelp = "\nTry 'snfsplit --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    Snfsplit, UsageTest,
    testing::Values(
        TUsageCase{"NoArguments", {}, 2, "", "snfsplit: no archive given" + TryHelp},
        TUsageCase{"QuietAlone", {"--quiet"}, 2, "", "snfsplit: no archive given" + TryHelp},
        TUsageCase{"UnknownOption",
                   {"--bogus", "a.snf"},
                   2,
                   "",
                   "snfsplit: unknown option '--bogus'" + TryHelp},
        TUsageCase{"Help", {"--help"}, 0, "Usage: snfsplit [OPTION]... ARCHIVE...\n", ""},
        TUsageCase{"HelpAfterAnArchive", {"a.snf", "-qh"}, 0, "Usage: snfsplit [OPTION]...", ""},
        TUsageCase{"DoubleDashMakesHelpAnArchive",
                   {"--", "--help"},
                   1,
                   "",
                   "snfsplit: --help: Cannot open file --help\n"},
        TUsageCase{"AbbreviatedLongOption", {"--vers"}, 0, "snfsplit 1.", ""},
        TUsageCase{"MissingValueShort",
                   {"a.snf", "-e"},
                   2,
                   "",
                   "snfsplit: option '-e' needs a value" + TryHelp},
        TUsageCase{"MissingValueLong",
                   {"a.snf", "--directory"},
                   2,
                   "",
                   "snfsplit: option '--directory' needs a value" + TryHelp},
        TUsageCase{"ValueToAFlag",
                   {"--quiet=yes", "a.snf"},
                   2,
                   "",
                   "snfsplit: option '--quiet' takes no value" + TryHelp},
        TUsageCase{"UnknownInACluster",
                   {"--quiet", "-qx", "a.snf"},
                   2,
                   "",
                   "snfsplit: unknown option '-x'" + TryHelp},
        TUsageCase{"UnknownLongWithAValue",
                   {"--bogus=1", "a.snf"},
                   2,
                   "",
                   "snfsplit: unknown option '--bogus'" + TryHelp},
        TUsageCase{"BadEntryList",
                   {"-e", "1,,2", "a.snf"},
                   2,
                   "",
                   "snfsplit: invalid entry list '1,,2' (numbers from 1 and ranges, as in 1,4-6)" +
                       TryHelp},
        TUsageCase{"EntryListGluedToItsOption",
                   {"-qe0", "a.snf"},
                   2,
                   "",
                   "snfsplit: invalid entry list '0' (numbers from 1 and ranges, as in 1,4-6)" +
                       TryHelp},
        TUsageCase{"NoSuchFolder",
                   {"a.snf", "-C", "nosuch.dir"},
                   2,
                   "",
                   "snfsplit: nosuch.dir: no such folder" + TryHelp},
        TUsageCase{"UnknownOptionWithHelp",
                   {"-h", "--bogus-after-help-is-still-wrong"},
                   2,
                   "",
                   "snfsplit: unknown option '--bogus-after-help-is-still-wrong'" + TryHelp},
        TUsageCase{"UnknownOptionWithANewline",
                   {"--x\nsnfsplit: forged"},
                   2,
                   "",
                   "snfsplit: unknown option '--x'$'\\n''snfsplit: forged'" + TryHelp},
        TUsageCase{"Version", {"--version"}, 0, "snfsplit 1.", ""}),
    [](const auto& Info) { return Info.param.Name; });

// The example must show names as the user will see them on this system.
TEST(Snfsplit, HelpNamesTheEntryFilesWithTheSystemsSeparator) {
    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, {"--help"});
    EXPECT_NE(
        Run.Out.find("speech.snf gives " + NativePath("speech.snf__/1.wav, speech.snf__/2.wav")),
        std::string::npos)
        << Run.Out;
}

TEST(Snfsplit, UnpacksEveryArchiveAndReportsEachFailureOnItsOwnLine) {
    const TTempDir Dir;
    const std::string First = Dir.Path("first.snf"), Missing = Dir.Path("missing.snf"),
                      Damaged = Dir.Path("damaged.snf"), Last = Dir.Path("last.snf");
    WriteRawArchive(First, PackedArchive({"RIFF-one", "", "RIFF-three"}));
    // The first entry runs to offset 99, far past the end of the file.
    WriteArchive(Damaged, {10, 99}, "abcd");
    WriteRawArchive(Last, PackedArchive({"x"}));

    const TProgramRun Run = Snfsplit({First, Missing, Damaged, "--quiet", Last});

    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "snfsplit: " + Missing + ": Cannot open file " + Missing + "\n" +
                           "snfsplit: " + Damaged + ": Stream read error\n");
    EXPECT_EQ(ListDir(First + "__"), EntryNames(3));
    EXPECT_EQ(ReadFile(First + "__/1.wav"), "RIFF-one");
    EXPECT_EQ(ReadFile(First + "__/2.wav"), "");
    EXPECT_EQ(ReadFile(First + "__/3.wav"), "RIFF-three");
    EXPECT_EQ(ListDir(Missing + "__"), std::vector<std::string>{}); // made, and left empty
    EXPECT_EQ(ListDir(Damaged + "__"), EntryNames(1));
    EXPECT_EQ(ReadFile(Last + "__/1.wav"), "x");
}

TEST(Snfsplit, SilentOnSuccessWhenNotOnATerminal) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"one", "two"}));
    const TProgramRun Run = Snfsplit({Dir.Path("a.snf")});
    EXPECT_EQ(Run.ExitStatus, 0);
    EXPECT_EQ(Run.Out + Run.Err, "");
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/2.wav")), "two");
}

TEST(Snfsplit, ArchiveNamedLikeAnOptionAfterDoubleDash) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("-q.snf"), PackedArchive({"dash"}));
    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, {"--", Dir.Path("-q.snf")});
    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(ReadFile(Dir.Path("-q.snf__/1.wav")), "dash");
}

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
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive(FiveEntries));
    snftest::MakeDir(Dir.Path("out"));
    const auto Expand = [&](std::string Text) {
        for (std::size_t At; (At = Text.find('@')) != std::string::npos;)
            Text.replace(At, 1, Dir.Path() + "/");
        return NativePath(Text);
    };
    std::vector<std::string> Args;
    for (const std::string& Arg : Case.Args)
        Args.push_back(Expand(Arg));

    const TProgramRun Run = Snfsplit(Args);

    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
    EXPECT_EQ(Run.Out, Expand(Case.Out));
    EXPECT_EQ(Run.Err, Expand(Case.Err));
    for (const auto& [Folder, Entries] : {std::pair{Dir.Path("a.snf__"), Case.Beside},
                                          std::pair{Dir.Path("out/a.snf__"), Case.InOut}}) {
        EXPECT_EQ(ListDir(Folder), Names(Entries)) << Folder;
        EXPECT_EQ(snftest::FileExists(Folder), !Entries.empty()) << Folder;
        for (const int K : Entries)
            EXPECT_EQ(ReadFile(Folder + NativePath("/") + std::to_string(K) + ".wav"),
                      FiveEntries[static_cast<std::size_t>(K - 1)]);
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
    EXPECT_EQ(Run.Err, "snfsplit: " + Dir.Path("bad.snf") + ": Stream read error\n");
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

    const TProgramRun Run = Snfsplit({"-kv", Archive});

    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(Run.Out, Written);
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/1.wav")), "old one");
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/5.wav")), "55555");
#ifndef _WIN32
    EXPECT_EQ(ReadFile(Dir.Path("outside")), "not ours");
    EXPECT_FALSE(snftest::FileExists(Dir.Path("nowhere")));
#endif
}

TEST(SnfsplitList, PrintsEachTableMarksFailingEntriesAndWritesNothing) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf"), Sound = Dir.Path("sound.snf");
    // 18 bytes: entry 1 reads 4 bytes, entry 2 is out of order, entry 3 lies past the end,
    // entry 4 starts at a stored 0x80000000, which reads as negative.
    WriteArchive(Archive, {18, 22, 20, -2147483647 - 1}, "");
    WriteRawArchive(Archive, ReadFile(Archive) + "ABCD");
    // One clip of 0.5 s at 8000 Hz, 8-bit mono: a 44-byte head and 4,000 bytes.
    const std::string Clip = "RIFF" + snftest::Le32(4036) + "WAVEfmt " + snftest::Le32(16) +
                             snftest::Le16(1) + snftest::Le16(1) + snftest::Le32(8000) +
                             snftest::Le32(8000) + snftest::Le16(1) + snftest::Le16(8) + "data" +
                             snftest::Le32(4000) + std::string(4000, '\x80');
    WriteRawArchive(Sound, PackedArchive({Clip}));

    const TProgramRun Run = Snfsplit({"--list", Archive, Sound});

    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(Run.Out, Archive +
                           ":\n"
                           "entry      offset      length  format\n"
                           "    1          18           4  * not a sound\n"
                           "    2          22          -2  * Stream read error\n"
                           "    3          20 -2147483668  * Stream read error\n"
                           "    4 -2147483648  2147483670  * Stream read error\n"
                           "4 entries, 4 bytes, 0.00 s\n"
                           "\n" +
                           Sound +
                           ":\n"
                           "entry      offset      length  format\n"
                           "    1           6        4044  PCM 8000 Hz 8-bit mono 0.50 s\n"
                           "1 entry, 4044 bytes, 0.50 s\n");
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"a.snf", "sound.snf"}));
}

// Output that cannot be written is an error, as in GNU tools: one line on stderr, status 1.
struct TOutputErrorCase {
    std::string Name;
    std::vector<std::string> Args; // "ARCHIVE" stands for a small archive, "BIG" for 1 MiB
    TStdout Out;
    std::string Err;
};

void PrintTo(const TOutputErrorCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class OutputErrorTest : public testing::TestWithParam<TOutputErrorCase> {};

TEST_P(OutputErrorTest, ReportsTheWriteErrorAndFails) {
    const TOutputErrorCase& Case = GetParam();
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"one", "two"}));
    WriteRawArchive(Dir.Path("big.snf"), PackedArchive({std::string(1 << 20, 'b')}));
    std::vector<std::string> Args = Case.Args;
    for (std::string& Arg : Args)
        if (Arg == "ARCHIVE")
            Arg = Dir.Path("a.snf");
        else if (Arg == "BIG")
            Arg = Dir.Path("big.snf");
    std::string Err = Case.Err;
    if (const std::size_t At = Err.find("BIG"); At != std::string::npos)
        Err.replace(At, 3, Dir.Path("big.snf"));
    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, Args, Case.Out);
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Err, Err);
}

std::vector<TOutputErrorCase> OutputErrorCases() {
    const std::string BadFile = "snfsplit: write error: Bad file descriptor\n";
#ifdef _WIN32
    // Windows' C run-time may fail while lines are still being written, not at the final
    // flush, and then keeps no reason for it.
    const std::string BadFileMidway = "snfsplit: write error\n";
#else
    const std::string BadFileMidway = BadFile;
#endif
    std::vector<TOutputErrorCase> Cases{
        {"HelpReadOnly", {"--help"}, TStdout::ReadOnly, BadFile},
        {"ListReadOnly", {"--list", "ARCHIVE"}, TStdout::ReadOnly, BadFile},
        {"ToStdoutReadOnly", {"-O", "ARCHIVE"}, TStdout::ReadOnly, BadFile},
        {"VerboseReadOnly", {"-v", "ARCHIVE"}, TStdout::ReadOnly, BadFileMidway},
    };
#ifndef _WIN32 // no full device to write to
    const std::string DiskFull = "snfsplit: write error: No space left on device\n";
    Cases.push_back({"HelpDiskFull", {"--help"}, TStdout::DiskFull, DiskFull});
    Cases.push_back({"VersionDiskFull", {"--version"}, TStdout::DiskFull, DiskFull});
    Cases.push_back({"ListDiskFull", {"--list", "ARCHIVE"}, TStdout::DiskFull, DiskFull});
    Cases.push_back({"ToStdoutDiskFull", {"-O", "ARCHIVE"}, TStdout::DiskFull, DiskFull});
    // Bytes beyond stdout's buffer fail during the copy: the archive is named, once.
    Cases.push_back({"ToStdoutDiskFullMidway",
                     {"-O", "BIG"},
                     TStdout::DiskFull,
                     "snfsplit: BIG: write error: No space left on device\n"});
#endif
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(Snfsplit, OutputErrorTest, testing::ValuesIn(OutputErrorCases()),
                         [](const auto& Info) { return Info.param.Name; });

// A name's control characters never reach the terminal, and one failure stays one line;
// printable names, Cyrillic included, show as they are.
struct TShownNameCase {
    std::string Name;
    std::string File;  // in the test's folder
    std::string Shown; // the path as shown, with "DIR/" for the test's folder
};

void PrintTo(const TShownNameCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The locales a child runs in: a UTF-8 one, and none at all, as on a fresh machine or in a
// container (nullptr: LANG, LC_* and LANGUAGE unset). Windows reads no locale from these.
#ifdef _WIN32
const std::vector<const char*> TestLocales{"C.UTF-8"};
#else
const std::vector<const char*> TestLocales{"C.UTF-8", nullptr};
#endif

std::string LocaleName(const char* Locale) {
    return Locale ? std::string("LANG=") + Locale : "no locale";
}

// The locale of the children started while it lives; the caller's comes back after.
class TLocale {
public:
    explicit TLocale(const char* Lang) {
        for (const char* Name : Names)
            if (const char* Value = std::getenv(Name))
                FSaved.emplace_back(Name, Value);
        Set(Lang ? std::vector<std::pair<std::string, std::string>>{{"LANG", Lang}}
                 : std::vector<std::pair<std::string, std::string>>{});
    }
    ~TLocale() { Set(FSaved); }
    TLocale(const TLocale&) = delete;
    TLocale& operator=(const TLocale&) = delete;

private:
    static constexpr const char* Names[] = {"LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES",
                                            "LANGUAGE"};
    static void Set(const std::vector<std::pair<std::string, std::string>>& Values) {
        for (const char* Name : Names) {
#ifdef _WIN32
            _putenv_s(Name, "");
#else
            ::unsetenv(Name);
#endif
        }
        for (const auto& [Name, Value] : Values) {
#ifdef _WIN32
            _putenv_s(Name.c_str(), Value.c_str());
#else
            ::setenv(Name.c_str(), Value.c_str(), 1);
#endif
        }
    }
    std::vector<std::pair<std::string, std::string>> FSaved;
};

class ShownNameTest : public testing::TestWithParam<TShownNameCase> {};

TEST_P(ShownNameTest, OneLinePerFailure) {
    const TShownNameCase& Case = GetParam();
    const TTempDir Dir;
    const std::string Archive = Dir.Path(Case.File);
    std::string Shown = Case.Shown;
    Shown.replace(Shown.find("DIR/"), 4, Dir.Path() + NativePath("/"));

    // Whatever the locale, none included: names are read as UTF-8, never through it.
    for (const char* Locale : TestLocales) {
        const TLocale Set(Locale);
        const TProgramRun Run = Snfsplit({Archive});

        EXPECT_EQ(Run.ExitStatus, 1) << LocaleName(Locale);
        EXPECT_EQ(Run.Err, "snfsplit: " + Shown + ": Cannot open file " + Shown + "\n")
            << LocaleName(Locale);
        EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << LocaleName(Locale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Snfsplit, ShownNameTest,
    testing::Values(TShownNameCase{"ForgedSecondLine",
                                   "nosuch\nsnfsplit: fake.snf: Stream read error",
                                   "'DIR/nosuch'$'\\n''snfsplit: fake.snf: Stream read error'"},
                    TShownNameCase{"TitleChangingEscape", "x\033]0;owned\007.snf",
                                   "'DIR/x'$'\\033'']0;owned'$'\\a''.snf'"},
                    TShownNameCase{"Cyrillic", "нет.snf", "DIR/нет.snf"}),
    [](const auto& Info) { return Info.param.Name; });

// A Cyrillic archive unpacks into its Cyrillic folder in any locale, none included.
TEST(Snfsplit, UnpacksACyrillicNameInAnyLocale) {
    for (const char* Locale : TestLocales) {
        const TLocale Set(Locale);
        const TTempDir Dir;
        WriteRawArchive(Dir.Path("речь.snf"), PackedArchive({"а", "б"}));

        const TProgramRun Run = Snfsplit({Dir.Path("речь.snf")});

        EXPECT_EQ(Run.ExitStatus, 0) << LocaleName(Locale) << Run.Err;
        EXPECT_EQ(ListDir(Dir.Path("речь.snf__")), EntryNames(2)) << LocaleName(Locale);
        EXPECT_EQ(ReadFile(Dir.Path("речь.snf__/2.wav")), "б") << LocaleName(Locale);
    }
}

TEST(SnfsplitList, MissingArchive) {
    const TTempDir Dir;
    const TProgramRun Run = Snfsplit({"--list", Dir.Path("none.snf")});
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "snfsplit: " + Dir.Path("none.snf") + ": Cannot open file " +
                           Dir.Path("none.snf") + "\n");
}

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
    const std::string ErrorLine =
        Wipe + "snfsplit: " + Dir.Path("bad.snf") + ": Stream read error\r\n";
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

TEST(SnfsplitTerminal, QuietShowsNothing) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"1", "2"}));
    const TProgramRun Run = RunProgramOnTerminal(SNFSPLIT_PATH, {"-q", Dir.Path("a.snf")});
    EXPECT_EQ(Run.ExitStatus, 0);
    EXPECT_EQ(Run.Err, "");
}
#endif

} // namespace
