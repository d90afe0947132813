// Renaming a finished file into place: replaced only when asked, never half; what a name holds
// and which file a link leads to, as the joiner asks before it begins.
#include "rtl/FileNames.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// What a name holds, with and without following a link there.
struct TFactsCase {
    std::string Name;
    std::string Path; // in the folder of the setup below
    bool FollowLink;
    rtl::TFileKind Kind;
    std::int64_t Size; // of a regular file
};

void PrintTo(const TFactsCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FileFactsTest : public testing::TestWithParam<TFactsCase> {};

TEST_P(FileFactsTest, KindAndSize) {
    const TFactsCase& Case = GetParam();
    TTempDir Dir;
    WriteFile(Dir.Path("five"), "12345");
    WriteFile(Dir.Path("empty"), "");
    MakeDir(Dir.Path("sub"));
    try {
        MakeSymlink("five", Dir.Path("link"));
        MakeSymlink("nowhere", Dir.Path("dangling"));
        MakeSymlink("sub", Dir.Path("sublink"));
    } catch (const ENotHere& E) {
        if (Case.Name.find("ink") != std::string::npos)
            GTEST_SKIP() << E.what();
    }
    const rtl::TFileFacts Facts = rtl::FileFacts(Dir.Path(Case.Path), Case.FollowLink);
    EXPECT_EQ(Facts.Kind, Case.Kind);
    if (Case.Kind == rtl::TFileKind::Regular) {
        EXPECT_EQ(Facts.Size, Case.Size);
        // A link followed gives the id of the file it leads to.
        EXPECT_EQ(Facts.Id, rtl::FileFacts(Dir.Path(Case.Size == 5 ? "five" : "empty"), false).Id);
    }
}

using rtl::TFileKind;

INSTANTIATE_TEST_SUITE_P(
    FileNames, FileFactsTest,
    testing::Values(TFactsCase{"File", "five", false, TFileKind::Regular, 5},
                    TFactsCase{"EmptyFile", "empty", false, TFileKind::Regular, 0},
                    TFactsCase{"Folder", "sub", false, TFileKind::Other, 0},
                    TFactsCase{"Missing", "nosuch", true, TFileKind::Missing, 0},
                    TFactsCase{"LinkFollowed", "link", true, TFileKind::Regular, 5},
                    TFactsCase{"LinkNotFollowed", "link", false, TFileKind::Link, 0},
                    TFactsCase{"DanglingLinkFollowed", "dangling", true, TFileKind::Other, 0},
                    TFactsCase{"DanglingLinkNotFollowed", "dangling", false, TFileKind::Link, 0},
                    TFactsCase{"FolderLinkFollowed", "sublink", true, TFileKind::Other, 0}),
    [](const auto& Info) { return Info.param.Name; });

// Two names of one file have one id; two files with the same bytes do not.
TEST(FileNames, IdsTellFilesApart) {
    TTempDir Dir;
    WriteFile(Dir.Path("a"), "same");
    WriteFile(Dir.Path("b"), "same");
    MakeHardLink(Dir.Path("a"), Dir.Path("a2"));
    EXPECT_EQ(rtl::FileFacts(Dir.Path("a"), false).Id, rtl::FileFacts(Dir.Path("a2"), false).Id);
    EXPECT_NE(rtl::FileFacts(Dir.Path("a"), false).Id, rtl::FileFacts(Dir.Path("b"), false).Id);
}

// A link, and a link to a link, both lead to the file at the end; a dangling one leads nowhere.
TEST(FileNames, LinkedFile) {
    TTempDir Dir;
    MakeDir(Dir.Path("sub"));
    WriteFile(Dir.Path("sub/real"), "x");
    try {
        MakeSymlink(NativePath("sub/real"), Dir.Path("one"));
        MakeSymlink("one", Dir.Path("two"));
        MakeSymlink("nowhere", Dir.Path("dangling"));
    } catch (const ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
    const rtl::TFileId Real = rtl::FileFacts(Dir.Path("sub/real"), false).Id;
    for (const char* Link : {"one", "two"}) {
        const std::string Final = rtl::LinkedFile(Dir.Path(Link));
        EXPECT_EQ(rtl::FileFacts(Final, false).Kind, rtl::TFileKind::Regular) << Final;
        EXPECT_EQ(rtl::FileFacts(Final, false).Id, Real) << Final;
        EXPECT_EQ(rtl::ExtractFilePath(Final).empty(), false) << Final;
    }
    EXPECT_EQ(rtl::LinkedFile(Dir.Path("dangling")), "");
}

using TPathCase = std::pair<std::string, std::string>; // a name, its folder part

std::vector<TPathCase> PathCases() {
    std::vector<TPathCase> Cases{
        {"a.snf", ""}, {"/a.snf", "/"}, {"d/e/a.snf", "d/e/"}, {"d/", "d/"}};
#ifdef _WIN32
    Cases.insert(Cases.end(), {{"C:a.snf", "C:"}, {"d\\a.snf", "d\\"}, {"C:\\d/a", "C:\\d/"}});
#endif
    return Cases;
}

class ExtractFilePathTest : public testing::TestWithParam<TPathCase> {};

TEST_P(ExtractFilePathTest, FolderPartWithItsSeparator) {
    EXPECT_EQ(rtl::ExtractFilePath(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(FileNames, ExtractFilePathTest, testing::ValuesIn(PathCases()));

#ifndef _WIN32
// Readable as the process's effective ids see it: the owner by the owner's bits alone, even
// where others may read. Root reads everything, so it proves little there.
TEST(FileNames, CanRead) {
    TTempDir Dir;
    const auto Readable = [&](const char* Name, mode_t Mode) {
        WriteFile(Dir.Path(Name), "x");
        ::chmod(Dir.Path(Name).c_str(), Mode);
        return rtl::CanRead(Dir.Path(Name), rtl::FileFacts(Dir.Path(Name), false));
    };
    EXPECT_TRUE(Readable("open", 0644));
    EXPECT_TRUE(Readable("mine", 0400));
    if (::geteuid() != 0) {
        EXPECT_FALSE(Readable("shut", 0));
        EXPECT_FALSE(Readable("othersonly", 0044));
    }
}
#endif

} // namespace
} // namespace snftest
