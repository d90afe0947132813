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
    const std::string Folder = "папка", Name = "архив.snf";
    ASSERT_FALSE(FitsAnsiCodePage(Folder + Name)) << "the code page holds the names: no proof";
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
