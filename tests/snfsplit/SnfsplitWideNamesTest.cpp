// Windows only: snfsplit takes an archive's name outside the ANSI code page from its command
// line and prints it back in UTF-8, expands wildcards itself and takes "/?" for help.
#include "support/AnsiCodePage.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace snftest {
namespace {

TEST(SnfsplitWideNames, UnpacksACyrillicArchiveAndReportsOneByItsName) {
    // No ANSI code page but UTF-8 holds both Cyrillic with "і" and Greek.
    const std::string Folder = "папка", Name = "архів-αρχείο.snf";
    if (FitsAnsiCodePage(Folder + Name))
        GTEST_SKIP() << "a UTF-8 code page holds every name: narrow calls would do as well";
    TTempDir Dir;
    MakeDir(Dir.Path(Folder));
    const std::string Archive = Dir.Path(Folder + "/" + Name);
    const std::string Missing = Dir.Path(Folder + "/нет.snf");
    WriteRawArchive(Archive, PackedArchive({"один", "два"}));

    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, {Archive, Missing});

    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Err, "snfsplit: " + Missing + ": Cannot open file " + Missing +
                           ": No such file or directory\n");
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(2));
    EXPECT_EQ(ReadFile(Archive + "__/2.wav"), "два");

    const TProgramRun List = RunProgram(SNFSPLIT_PATH, {"--list", Archive});
    EXPECT_EQ(List.ExitStatus, 0) << List.Err;
    EXPECT_EQ(List.Out.substr(0, Archive.size() + 2), Archive + ":\n");
}

// The shell there passes "*.snf" on as it is; the program finds the files, folders left out.
TEST(SnfsplitWindows, ExpandsWildcardsInArchiveNames) {
    TTempDir Dir;
    WriteRawArchive(Dir.Path("b.snf"), PackedArchive({"bee"}));
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"ay"}));
    WriteRawArchive(Dir.Path("c.other"), PackedArchive({"no"}));
    MakeDir(Dir.Path("folder.snf"));

    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, {"-v", Dir.Path("?.snf"), "-e1"});

    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(Run.Out, Dir.Path("a.snf__/1.wav") + "\n" + Dir.Path("b.snf__/1.wav") + "\n");
    EXPECT_EQ(ReadFile(Dir.Path("b.snf__/1.wav")), "bee");

    const TProgramRun All = RunProgram(SNFSPLIT_PATH, {"-l", Dir.Path("*.snf")});
    EXPECT_EQ(All.ExitStatus, 0) << All.Err;
    EXPECT_EQ(All.Out.find(Dir.Path("folder.snf")), std::string::npos) << All.Out;
    EXPECT_NE(All.Out.find(Dir.Path("b.snf") + ":\n"), std::string::npos) << All.Out;

    // A pattern that matches nothing is taken as the name it is, which no file can have.
    const std::string None = Dir.Path("x*.snf");
    const TProgramRun Missing = RunProgram(SNFSPLIT_PATH, {None});
    EXPECT_EQ(Missing.ExitStatus, 1);
    EXPECT_EQ(Missing.Err,
              "snfsplit: " + None + ": Cannot open file " + None + ": not a valid file name\n");
}

// In a console window, at its own code page or at UTF-8's, Cyrillic names show as they are, on
// stdout and on stderr alike; written a byte at a time, each of their letters came out as two
// marks of garbage.
TEST(SnfsplitWindows, ConsoleShowsNamesAtAnyCodePage) {
    TTempDir Dir;
    const std::string Archive = Dir.Path("Речь.snf"), Missing = Dir.Path("нет.snf");
    WriteRawArchive(Archive, PackedArchive({"один"}));
    for (const unsigned CodePage : {866U, 65001U}) {
        SCOPED_TRACE(CodePage);
        const TProgramRun Run =
            RunProgramOnConsole(SNFSPLIT_PATH, {"-l", Archive, Missing}, CodePage);
        EXPECT_EQ(Run.ExitStatus, 1);
        EXPECT_NE(Run.Err.find(Archive + ":\n"), std::string::npos) << Run.Err;
        EXPECT_NE(Run.Err.find("snfsplit: " + Missing + ": Cannot open file " + Missing + ":"),
                  std::string::npos)
            << Run.Err;
    }
}

TEST(SnfsplitWindows, SlashQuestionMarkShowsTheHelp) {
    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, {"/?"});
    EXPECT_EQ(Run.ExitStatus, 0);
    EXPECT_EQ(Run.Out.substr(0, 16), "Usage: snfsplit ");
}

} // namespace
} // namespace snftest
