// Renaming a finished file into place: replaced only when asked, never half, and the sizes
// and names the joiner measures before it begins.
#include "rtl/FileNames.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace snftest {
namespace {

struct TRenameCase {
    std::string Name;
    bool TargetThere; // "old" stands at the new name before
    bool Replace;
    bool Renamed;
};

void PrintTo(const TRenameCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class RenameFileTest : public testing::TestWithParam<TRenameCase> {};

TEST_P(RenameFileTest, ReplacesOnlyWhenAsked) {
    const TRenameCase& Case = GetParam();
    TTempDir Dir;
    WriteFile(Dir.Path("new.tmp"), "new");
    if (Case.TargetThere)
        WriteFile(Dir.Path("a.snf"), "old");
    EXPECT_EQ(rtl::RenameFile(Dir.Path("new.tmp"), Dir.Path("a.snf"), Case.Replace), Case.Renamed);
    if (Case.Renamed) {
        EXPECT_EQ(ListDir(Dir.Path()), std::vector<std::string>{"a.snf"});
        EXPECT_EQ(ReadFile(Dir.Path("a.snf")), "new");
    } else {
        EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"a.snf", "new.tmp"}));
        EXPECT_EQ(ReadFile(Dir.Path("a.snf")), "old");
    }
}

INSTANTIATE_TEST_SUITE_P(FileNames, RenameFileTest,
                         testing::Values(TRenameCase{"NewName", false, false, true},
                                         TRenameCase{"NewNameReplacing", false, true, true},
                                         TRenameCase{"Taken", true, false, false},
                                         TRenameCase{"TakenReplaced", true, true, true}),
                         [](const auto& Info) { return Info.param.Name; });

TEST(FileNames, RegularFileSize) {
    TTempDir Dir;
    WriteFile(Dir.Path("five"), "12345");
    WriteFile(Dir.Path("empty"), "");
    MakeDir(Dir.Path("sub"));
    EXPECT_EQ(rtl::RegularFileSize(Dir.Path("five")), 5);
    EXPECT_EQ(rtl::RegularFileSize(Dir.Path("empty")), 0);
    EXPECT_EQ(rtl::RegularFileSize(Dir.Path("sub")), -1);
    EXPECT_EQ(rtl::RegularFileSize(Dir.Path("nosuch")), -1);
}

} // namespace
} // namespace snftest
