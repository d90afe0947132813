// snfjoin's command line as its parser reads it: what each way of writing it chooses, and the
// one line that says why a command line makes no sense. Each row is read with and without
// POSIXLY_CORRECT in the environment, which must change nothing.
#include "snfjoin/JoinArguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to cli::ParseJoinArguments and compares the text it returns, and the
// options, archive and inputs it stores, with the row for that list. Each row from JoinCases()
// runs as a test of its own, twice in the same process, with SetPosixlyCorrect() changing the
// environment in between. The returned text decides how far a row is checked: "" means that the
// parsed fields are compared too, while for a refusal the text alone counts.
struct TJoinCase {
    std::string Name;
    std::vector<std::string> Args; // without the program's name
    std::string Why;               // "" when the command line makes sense
    std::string Flags;             // of "fqvhV": --force, --quiet, --verbose, --help, --version
    std::string Archive;
    std::vector<std::string> Inputs;
};

// GoogleTest finds this by the argument's type when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const TJoinCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The letters come out in this fixed order, whatever order the options were given in, so a row's
// Flags must keep to it: -v, --force, -q gives "fqv".
std::string Flags(const cli::TJoinArguments& Parsed) {
    std::string Result;
    for (const auto& [Set, Letter] : {std::pair{Parsed.Force, 'f'}, std::pair{Parsed.Quiet, 'q'},
                                      std::pair{Parsed.Verbose, 'v'}, std::pair{Parsed.Help, 'h'},
                                      std::pair{Parsed.Version, 'V'}})
        if (Set)
            Result += Letter;
    return Result;
}

void SetPosixlyCorrect(bool On) {
#ifdef _WIN32
    _putenv_s("POSIXLY_CORRECT", On ? "1" : ""); // "" removes it
#else
    if (On)
        setenv("POSIXLY_CORRECT", "1", 1);
    else
        unsetenv("POSIXLY_CORRECT");
#endif
}

class JoinArgumentsTest : public testing::TestWithParam<TJoinCase> {
protected:
    // The loop in the test ends with the variable set, and the environment belongs to the whole
    // process, so a later test would inherit it. TearDown runs after failed checks too.
    void TearDown() override { SetPosixlyCorrect(false); }
};

TEST_P(JoinArgumentsTest, ReadsTheCommandLine) {
    const TJoinCase& Case = GetParam();
    std::vector<std::string> Arguments{"snfjoin"};
    Arguments.insert(Arguments.end(), Case.Args.begin(), Case.Args.end());
    for (const bool PosixlyCorrect : {false, true}) {
        SCOPED_TRACE(PosixlyCorrect ? "POSIXLY_CORRECT set" : "POSIXLY_CORRECT unset");
        SetPosixlyCorrect(PosixlyCorrect);
        // A new object for each pass, so that nothing the first pass chose can make the second one
        // succeed.
        cli::TJoinArguments Parsed;
        EXPECT_EQ(cli::ParseJoinArguments(Arguments, Parsed), Case.Why);
        if (!Case.Why.empty())
            continue;
        EXPECT_EQ(Flags(Parsed), Case.Flags);
        EXPECT_EQ(Parsed.Archive, Case.Archive);
        EXPECT_EQ(Parsed.Inputs, Case.Inputs);
    }
}

// A command line that makes no sense: nothing is chosen.
TJoinCase Refused(std::string Name, std::vector<std::string> Args, std::string Why) {
    return {std::move(Name), std::move(Args), std::move(Why), "", "", {}};
}

const std::string Ambiguous = "option '--ver' is ambiguous; possibilities: '--verbose' '--version'";

std::vector<TJoinCase> JoinCases() {
    // With -h the names are not reported: "b.snf" after it still leaves Archive empty. Reading
    // goes on past -h, though, so a later --bogus is refused. A refusal names the option as typed,
    // less its value: --verb=1 is called '--verb', not '--verbose', but --=1, which has no name
    // before the sign, is quoted whole. A newline in an option is written as $'\n', so that the
    // message stays on one line.
    std::vector<TJoinCase> Cases{
        {"ArchiveThenFiles", {"b.snf", "1.wav", "2.wav"}, "", "", "b.snf", {"1.wav", "2.wav"}},
        {"ArchiveThenFolder", {"b.snf", "set__"}, "", "", "b.snf", {"set__"}},
        {"OptionsAmongTheNames",
         {"b.snf", "-v", "1.wav", "--force", "2.wav", "-q"},
         "",
         "fqv",
         "b.snf",
         {"1.wav", "2.wav"}},
        {"ShortOptionsCombined", {"-qfv", "b.snf", "1.wav"}, "", "fqv", "b.snf", {"1.wav"}},
        {"LongOptionsAbbreviated",
         {"--verb", "--fo", "b.snf", "1.wav"},
         "",
         "fv",
         "b.snf",
         {"1.wav"}},
        {"DoubleDashBeforeNamesWithADash",
         {"-f", "--", "-b.snf", "-v", "--force"},
         "",
         "f",
         "-b.snf",
         {"-v", "--force"}},
        {"ADashAloneIsAName", {"b.snf", "-"}, "", "", "b.snf", {"-"}},
        {"HelpNeedsNoNames", {"--help"}, "", "h", "", {}},
        {"HelpShort", {"-h", "b.snf"}, "", "h", "", {}},
        {"VersionAbbreviated", {"--vers"}, "", "V", "", {}},
        Refused("NoArguments", {}, "no archive given"),
        Refused("OnlyOptions", {"-fv"}, "no archive given"),
        Refused("NoFiles", {"-f", "b.snf"}, "no file or folder given"),
        Refused("UnknownLong", {"--bogus", "b.snf", "1.wav"}, "unknown option '--bogus'"),
        Refused("UnknownLongWithAValue", {"b.snf", "1.wav", "--bogus=1"},
                "unknown option '--bogus'"),
        Refused("UnknownShortInACluster", {"-fx", "b.snf", "1.wav"}, "unknown option '-x'"),
        Refused("UnknownShortFirstInACluster", {"--quiet", "-xf", "b.snf"}, "unknown option '-x'"),
        Refused("ValueToAFlag", {"--force=yes", "b.snf", "1.wav"},
                "option '--force' takes no value"),
        Refused("ValueToAnAbbreviatedFlag", {"--verb=1", "b.snf", "1.wav"},
                "option '--verb' takes no value"),
        Refused("AmbiguousLong", {"--ver", "b.snf", "1.wav"}, Ambiguous),
        Refused("AmbiguousLongWithAValue", {"b.snf", "1.wav", "--ver=2"}, Ambiguous),
        Refused("UnknownOptionWinsOverHelp", {"-h", "--bogus"}, "unknown option '--bogus'"),
        Refused("UnknownOptionWithANewline", {"--x\nsnfjoin: forged", "b.snf"},
                "unknown option '--x'$'\\n''snfjoin: forged'"),
        Refused("EmptyLongName", {"--=1", "b.snf", "1.wav"}, "unknown option '--=1'"),
    };
#ifdef _WIN32
    Cases.push_back({"HelpTheWindowsWay", {"/?"}, "", "h", "", {}});
#endif
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(Snfjoin, JoinArgumentsTest, testing::ValuesIn(JoinCases()),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
