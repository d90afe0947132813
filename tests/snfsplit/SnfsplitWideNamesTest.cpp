// Windows only: snfsplit takes an archive's name outside the ANSI code page from its command
// line and prints it back in UTF-8.
#include "RunProgram.h"
#include "support/AnsiCodePage.h"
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
    EXPECT_EQ(Run.Err, "snfsplit: " + Missing + ": Cannot open file " + Missing + "\n");
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(2));
    EXPECT_EQ(ReadFile(Archive + "__/2.wav"), "два");

    const TProgramRun List = RunProgram(SNFSPLIT_PATH, {"--list", Archive});
    EXPECT_EQ(List.ExitStatus, 0) << List.Err;
    EXPECT_EQ(List.Out.substr(0, 12), "# 2 entries,");
}

} // namespace
} // namespace snftest
