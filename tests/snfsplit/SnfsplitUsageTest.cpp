// The command line as scripts meet it: arguments and usage errors, exit status, what it prints
// where, and the files several archives leave.
#include "SnfsplitRun.h"

namespace snftest {
namespace {

// One row of the table below, filled by position, so the order of the fields must match every row.
// Standard output is matched by its beginning only, which lets the help text and the minor version
// change freely; standard error is matched whole, so any stray line fails the row.
struct TUsageCase {
    std::string Name;
    std::vector<std::string> Args;
    int ExitStatus;
    std::string OutStart; // what standard output begins with
    std::string Err;      // the whole of standard error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing row would be shown as a dump of the struct's raw bytes.
void PrintTo(const TUsageCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UsageTest : public testing::TestWithParam<TUsageCase> {};

TEST_P(UsageTest, ExitStatusAndMessages) {
    const TUsageCase& Case = GetParam();
    const TProgramRun Run = Snfsplit(Case.Args);
    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
    // substr from position 0 never throws: output shorter than OutStart comes back as it is and
    // the comparison fails. An empty OutStart compares "" with "", so the rows that leave it empty
    // say nothing about standard output.
    EXPECT_EQ(Run.Out.substr(0, Case.OutStart.size()), Case.OutStart);
    EXPECT_EQ(Run.Err, Case.Err);
}

// The leading newline ends the line of the error message it is added to. It is a std::string
// because + cannot join two plain literals.
const std::string TryHelp = "\nTry 'snfsplit --help' for more information.\n";

// Status 2 stands for a command line that is refused, 1 for an archive that failed, 0 for success
// or help. No row creates the a.snf it names, so the rows expecting 2 also show that the arguments
// are judged before an archive is opened. "--ver" begins both "--verbose" and "--version" and is
// ambiguous, while "--vers" fits only the second. "-qe0" reads as -q, then -e with the value 0,
// refused because entries count from 1. The lambda turns Name into the test's name, so names must
// be unique and made of letters and digits.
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
                   "snfsplit: --help: Cannot open file --help: No such file or directory\n"},
        TUsageCase{"AbbreviatedLongOption", {"--vers"}, 0, "snfsplit 1.", ""},
        TUsageCase{"AmbiguousLongOption",
                   {"--ver", "a.snf"},
                   2,
                   "",
                   "snfsplit: option '--ver' is ambiguous; possibilities: '--verbose' '--version'" +
                       TryHelp},
        TUsageCase{"AmbiguousLongOptionWithAValue",
                   {"a.snf", "--ver=1"},
                   2,
                   "",
                   "snfsplit: option '--ver' is ambiguous; possibilities: '--verbose' '--version'" +
                       TryHelp},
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
        // A worker count is a plain decimal number from 1 to 64.
        TUsageCase{"JobsZero",
                   {"-j0", "a.snf"},
                   2,
                   "",
                   "snfsplit: invalid job count '0' (a number from 1 to 64)" + TryHelp},
        TUsageCase{"JobsTooMany",
                   {"--jobs=65", "a.snf"},
                   2,
                   "",
                   "snfsplit: invalid job count '65' (a number from 1 to 64)" + TryHelp},
        TUsageCase{"JobsNotANumber",
                   {"-j", "4x", "a.snf"},
                   2,
                   "",
                   "snfsplit: invalid job count '4x' (a number from 1 to 64)" + TryHelp},
        TUsageCase{"JobsEmpty",
                   {"--jobs=", "a.snf"},
                   2,
                   "",
                   "snfsplit: invalid job count '' (a number from 1 to 64)" + TryHelp},
        TUsageCase{"JobsHuge",
                   {"-j", "99999999999999999999", "a.snf"},
                   2,
                   "",
                   "snfsplit: invalid job count '99999999999999999999' (a number from 1 to 64)" +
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
        TUsageCase{"TestWithList",
                   {"-tl", "a.snf"},
                   2,
                   "",
                   "snfsplit: --test goes with none of --list, --to-stdout, --entries" + TryHelp},
        TUsageCase{"JsonAlone",
                   {"--json", "a.snf"},
                   2,
                   "",
                   "snfsplit: --json goes with --list or --test" + TryHelp},
        TUsageCase{"Version", {"--version"}, 0, "snfsplit 1.", ""}),
    [](const auto& Info) { return Info.param.Name; });

// The example must show names as the user will see them on this system.
TEST(Snfsplit, HelpNamesTheEntryFilesWithTheSystemsSeparator) {
    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, {"--help"});
    // The phrase is looked for anywhere in the help, so the text around it may change. NativePath
    // gives the expected names this system's separator; a fixed slash would not fit every system.
    EXPECT_NE(
        Run.Out.find("speech.snf gives " + NativePath("speech.snf__/1.wav, speech.snf__/2.wav")),
        std::string::npos)
        << Run.Out;
}

// The two bad archives stand between two good ones: the last can be unpacked only if the run goes
// on after each failure.
TEST(Snfsplit, UnpacksEveryArchiveAndReportsEachFailureOnItsOwnLine) {
    const TTempDir Dir;
    const std::string First = Dir.Path("first.snf"), Missing = Dir.Path("missing.snf"),
                      Damaged = Dir.Path("damaged.snf"), Last = Dir.Path("last.snf");
    // The middle entry is empty on purpose: it must still give a file, or the third entry's number
    // would no longer match its place.
    WriteRawArchive(First, PackedArchive({"RIFF-one", "", "RIFF-three"}));
    // The first entry runs to offset 99, far past the end of the file.
    WriteArchive(Damaged, {10, 99}, "abcd");
    WriteRawArchive(Last, PackedArchive({"x"}));

    // The option stands among the names to show that it need not come first.
    const TProgramRun Run = Snfsplit({First, Missing, Damaged, "--quiet", Last});

    // Two archives unpack well, yet one failure is enough to make the status of the whole run 1.
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Out, "");
    // Comparing the whole text also fixes the order of the reports, which is that of the command
    // line. The missing path appears twice, first as the archive the line is about and then inside
    // the system's error. The 85 follows from the damaged file's length: its data starts at offset
    // 10 and "abcd" adds 4 bytes, so it ends at 14, and 99 - 14 = 85.
    EXPECT_EQ(Run.Err, "snfsplit: " + Missing + ": Cannot open file " + Missing +
                           ": No such file or directory\n" + "snfsplit: " + Damaged +
                           ": entry 1: Stream read error (its end lies 85 bytes past the end of "
                           "the archive); " +
                           Damaged + NativePath("__/1.wav") + " removed, as it was cut short\n");
    // The listing is compared whole, so a leftover or surplus file fails here even when the three
    // entries are right.
    EXPECT_EQ(ListDir(First + "__"), EntryNames(3));
    EXPECT_EQ(ReadFile(First + "__/1.wav"), "RIFF-one");
    EXPECT_EQ(ReadFile(First + "__/2.wav"), "");
    EXPECT_EQ(ReadFile(First + "__/3.wav"), "RIFF-three");
    EXPECT_FALSE(FileExists(Missing + "__")); // nothing made for what cannot be opened
    EXPECT_EQ(ListDir(Damaged + "__"), std::vector<std::string>{}); // the cut entry is gone
    // This archive comes after both failures, so its entry proves that neither of them stopped the
    // run.
    EXPECT_EQ(ReadFile(Last + "__/1.wav"), "x");
}

// RunProgram-style capture means standard output is no terminal here, and a script must then get
// no progress or summary text. The archive is named without --quiet, so the silence is the default
// and not the option's doing.
TEST(Snfsplit, SilentOnSuccessWhenNotOnATerminal) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"one", "two"}));
    const TProgramRun Run = Snfsplit({Dir.Path("a.snf")});
    EXPECT_EQ(Run.ExitStatus, 0);
    // The two streams joined are empty only when both are, so one check covers them.
    EXPECT_EQ(Run.Out + Run.Err, "");
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/2.wav")), "two");
}

TEST(Snfsplit, ArchiveNamedLikeAnOptionAfterDoubleDash) {
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("-q.snf"), PackedArchive({"dash"}));
    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, {"--", Dir.Path("-q.snf")});
    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    // The content is checked as well as the status, since a run that took the name for something
    // else could also end with 0.
    EXPECT_EQ(ReadFile(Dir.Path("-q.snf__/1.wav")), "dash");
}

} // namespace
} // namespace snftest
