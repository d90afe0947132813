// A folder's names read whole, at any length of its path, or an error with the system's reason:
// never a listing cut short that passes for a smaller folder.
#include "rtl/Exception.h"
#include "rtl/Folder.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#ifndef _WIN32
#include "FolderReadFake.h"

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace snftest {
namespace {

std::vector<std::string> SortedNames(const std::string& Folder,
                                     const std::function<void()>& EachAlso = {}) {
    std::vector<std::string> Names;
    rtl::ForEachFolderName(Folder, [&](const std::string& Name) {
        Names.push_back(Name);
        if (EachAlso)
            EachAlso();
    });
    std::sort(Names.begin(), Names.end());
    return Names;
}

// "Cannot open file NAME: reason", as the command line shows it, or what else happened.
std::string ListingFailure(const std::string& Folder) {
    try {
        const std::vector<std::string> Names = SortedNames(Folder);
        return "(nothing thrown, " + std::to_string(Names.size()) + " names)";
    } catch (const rtl::EFOpenError& E) {
        return E.Message() + ": " + E.Reason();
    }
}

struct TListCase {
    std::string Name;
    std::size_t Length;             // of the folder's full name; 0 for a short one
    std::vector<std::string> Files; // sorted
};

void PrintTo(const TListCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FolderNamesList : public testing::TestWithParam<TListCase> {};

TEST_P(FolderNamesList, EveryNameButDotAndDotDot) {
    const TListCase& Case = GetParam();
    TTempDir Dir;
    std::string Folder = Dir.Path("set");
    if (Case.Length == 0)
        MakeDir(Folder);
    else
        Folder = MakeDeepDir(Dir.Path(), Case.Length);
    for (const std::string& File : Case.Files)
        WriteFile(Folder + NativePath("/" + File), File);
    ASSERT_TRUE(FileExists(Folder + NativePath("/" + Case.Files.back()))) << "no fixture";

    EXPECT_EQ(SortedNames(Folder), Case.Files);
    // Given with a separator after it, the same folder.
    EXPECT_EQ(SortedNames(Folder + NativePath("/")), Case.Files);
}

// Windows' classic limit is 260 characters, 248 for a folder; the system's folder readers
// there found nothing from 258 on.
INSTANTIATE_TEST_SUITE_P(
    FolderNames, FolderNamesList,
    testing::Values(TListCase{"NamesAsTheyAre", 0, {"..x", ".hidden", "1.wav", "a b", "файл.wav"}},
                    TListCase{"Deep247", 247, {"1.wav", "2.wav"}},
                    TListCase{"Deep258", 258, {"1.wav", "2.wav"}},
                    TListCase{"Deep300", 300, {"1.wav", "2.wav"}},
                    TListCase{"Deep1000", 1000, {"1.wav", "2.wav"}}),
    [](const auto& Info) { return Info.param.Name; });

TEST(FolderNames, EmptyFolderGivesNoNames) {
    TTempDir Dir;
    MakeDir(Dir.Path("empty"));
    EXPECT_EQ(SortedNames(Dir.Path("empty")), std::vector<std::string>{});
}

struct TUnlistedCase {
    std::string Name;
    // Makes what stands at the name and returns the name; ENotHere skips the row.
    std::function<std::string(const TTempDir& Dir)> Setup;
    std::string Reason;
};

void PrintTo(const TUnlistedCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class FolderNamesUnlisted : public testing::TestWithParam<TUnlistedCase> {};

TEST_P(FolderNamesUnlisted, ThrowsWithTheSystemsReason) {
    const TUnlistedCase& Case = GetParam();
    TTempDir Dir;
    std::string Folder;
    try {
        Folder = Case.Setup(Dir);
    } catch (const ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
    EXPECT_EQ(ListingFailure(Folder), "Cannot open file " + Folder + ": " + Case.Reason);
}

std::vector<TUnlistedCase> UnlistedCases() {
    std::vector<TUnlistedCase> Cases{
        {"Missing", [](const TTempDir& Dir) { return Dir.Path("nosuch"); },
         "No such file or directory"},
        {"MissingDeep1000",
         [](const TTempDir& Dir) { return MakeDeepDir(Dir.Path(), 990) + NativePath("/nosuch"); },
         "No such file or directory"},
        {"AFile",
         [](const TTempDir& Dir) {
             WriteFile(Dir.Path("file"), "");
             return Dir.Path("file");
         },
         "Not a directory"},
    };
#ifndef _WIN32
    Cases.push_back({"NoReadPermission",
                     [](const TTempDir& Dir) {
                         if (::geteuid() == 0)
                             throw ENotHere("root lists every folder, whatever its permissions");
                         MakeDir(Dir.Path("locked"));
                         ::chmod(Dir.Path("locked").c_str(), 0300);
                         return Dir.Path("locked");
                     },
                     "Permission denied"});
#endif
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(FolderNames, FolderNamesUnlisted, testing::ValuesIn(UnlistedCases()),
                         [](const auto& Info) { return Info.param.Name; });

#ifndef _WIN32
// readdir says "no more" and "failed" alike with nullptr; a listing that breaks after some
// names must not pass for a folder holding only those.
TEST(FolderNames, ListingBrokenPartWayIsAnError) {
    TTempDir Dir;
    MakeDir(Dir.Path("set"));
    for (const char* Name : {"1.wav", "2.wav", "3.wav"})
        WriteFile(Dir.Path("set/") + Name, Name);
    TFolderReadFake::Reset(3, EIO); // after "." and ".." or one of the files: some names given
    EXPECT_EQ(ListingFailure(Dir.Path("set")),
              "Cannot open file " + Dir.Path("set") + ": Input/output error");
    EXPECT_EQ(TFolderReadFake::Calls, 3);
    TFolderReadFake::Reset();
}

// What the caller does with each name may leave errno set; the listing goes on to its end.
TEST(FolderNames, ErrnoLeftByTheCallerIsNoFailure) {
    TTempDir Dir;
    MakeDir(Dir.Path("set"));
    for (const char* Name : {"1.wav", "2.wav"})
        WriteFile(Dir.Path("set/") + Name, Name);
    EXPECT_EQ(SortedNames(Dir.Path("set"), [] { errno = ENOENT; }),
              (std::vector<std::string>{"1.wav", "2.wav"}));
}
#endif

} // namespace
} // namespace snftest
