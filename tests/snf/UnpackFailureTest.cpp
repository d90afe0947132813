// Runs that fail on purpose: an archive that cannot be opened, entry files that cannot be
// created, a disk that fills up. Each must fail with its exact message, keep what was
// finished, and let the same archive unpack at once when the obstacle is gone.
#include "UnpackRun.h"
#include "support/CloseFault.h"
#include "support/FileFaults.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace snftest {
namespace {

const std::vector<std::string> ThreeEntries{"first", std::string(200000, 'x'), "third"};

// A device to stand for any file that is no regular one: it reads for ever.
#ifdef _WIN32
const std::string DeviceFile = "NUL";
#else
const std::string DeviceFile = "/dev/zero";
#endif

struct TObstacleCase {
    std::string Name;
    std::vector<std::string> Entries; // the archive's entries, packed
    // Puts the obstacle in place (paths relative to the test's folder); what it returns is
    // held during the failing run.
    std::function<std::unique_ptr<THeldLock>(const TTempDir& Dir)> Setup;
    std::string Obstacle; // removed before the second run
    std::string Message;  // with "%s" for the test's folder; "" for success
    int Finished;
    std::vector<std::pair<std::string, std::string>> Kept; // files that must hold this after
};

void PrintTo(const TObstacleCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::vector<TObstacleCase> ObstacleCases() {
    const auto ArchiveIsFolder = [](const TTempDir& Dir) {
        std::filesystem::remove(Dir.Path("a.snf"));
        MakeDir(Dir.Path("a.snf"));
        return std::unique_ptr<THeldLock>();
    };
    const auto ArchiveHeld = [](const TTempDir& Dir) {
        return std::make_unique<THeldLock>(Dir.Path("a.snf"));
    };
    const auto FileForFolder = [](const TTempDir& Dir) {
        WriteFile(Dir.Path("a.snf__"), "not a folder");
        return std::unique_ptr<THeldLock>();
    };
    const auto FolderForEntry = [](const TTempDir& Dir) {
        MakeDir(Dir.Path("a.snf__"));
        MakeDir(Dir.Path("a.snf__/2.wav"));
        return std::unique_ptr<THeldLock>();
    };
    const auto EntryHeld = [](const TTempDir& Dir) {
        MakeDir(Dir.Path("a.snf__"));
        WriteFile(Dir.Path("a.snf__/2.wav"), "someone else's");
        return std::make_unique<THeldLock>(Dir.Path("a.snf__/2.wav"));
    };
    // Planted in the folder where entry 2 goes, by someone who wants the bytes elsewhere.
    const auto Planted =
        [](std::function<void(const TTempDir& Dir, const std::string& Entry)> Plant) {
            return [Plant](const TTempDir& Dir) {
                MakeDir(Dir.Path("a.snf__"));
                WriteFile(Dir.Path("outside"), "outside");
                Plant(Dir, Dir.Path("a.snf__/2.wav"));
                return std::unique_ptr<THeldLock>();
            };
        };
    const auto ArchiveReplaced = [](std::function<void(const std::string& Archive)> Plant) {
        return [Plant](const TTempDir& Dir) {
            std::filesystem::remove(Dir.Path("a.snf"));
            Plant(Dir.Path("a.snf"));
            return std::unique_ptr<THeldLock>();
        };
    };
    const std::vector<std::pair<std::string, std::string>> FirstAndOutside{
        {"a.snf__/1.wav", "first"}, {"outside", "outside"}};
    std::vector<TObstacleCase> Cases{
        {"ArchiveMissing",
         ThreeEntries,
         [](const TTempDir& Dir) {
             std::filesystem::remove(Dir.Path("a.snf"));
             return std::unique_ptr<THeldLock>();
         },
         "",
         "Cannot open file %s/a.snf",
         -1,
         {}},
        {"ArchiveIsAFolder",
         ThreeEntries,
         ArchiveIsFolder,
         "a.snf",
         "Cannot open file %s/a.snf",
         -1,
         {}},
        {"ArchiveHeldElsewhere",
         ThreeEntries,
         ArchiveHeld,
         "",
         "Cannot open file %s/a.snf",
         -1,
         {}},
        {"FileWhereTheFolderGoes",
         ThreeEntries,
         FileForFolder,
         "a.snf__",
         "Cannot create file %s/a.snf__/1.wav",
         0,
         {{"a.snf__", "not a folder"}}},
        // No entry, no file to create: the missing folder goes unnoticed.
        {"FileWhereTheFolderGoesNoEntries",
         {},
         FileForFolder,
         "a.snf__",
         "",
         0,
         {{"a.snf__", "not a folder"}}},
        {"FolderWhereAnEntryGoes",
         ThreeEntries,
         FolderForEntry,
         "a.snf__/2.wav",
         "Cannot create file %s/a.snf__/2.wav",
         1,
         {{"a.snf__/1.wav", "first"}}},
        // Held elsewhere: refused as it is, not emptied first.
        {"EntryHeldElsewhere",
         ThreeEntries,
         EntryHeld,
         "",
         "Cannot create file %s/a.snf__/2.wav",
         1,
         {{"a.snf__/1.wav", "first"}, {"a.snf__/2.wav", "someone else's"}}},
        // Never written through: the file outside keeps its bytes, and nothing is made where a
        // dangling link points.
        {"EntryIsALinkOutside", ThreeEntries,
         Planted(
             [](const TTempDir&, const std::string& Entry) { MakeSymlink("../outside", Entry); }),
         "a.snf__/2.wav", "Cannot create file %s/a.snf__/2.wav", 1, FirstAndOutside},
        {"EntryIsADanglingLink", ThreeEntries,
         Planted(
             [](const TTempDir&, const std::string& Entry) { MakeSymlink("../nowhere", Entry); }),
         "a.snf__/2.wav", "Cannot create file %s/a.snf__/2.wav", 1, FirstAndOutside},
        {"EntryIsAHardLinkOutside", ThreeEntries,
         Planted([](const TTempDir& Dir, const std::string& Entry) {
             MakeHardLink(Dir.Path("outside"), Entry);
         }),
         "a.snf__/2.wav", "Cannot create file %s/a.snf__/2.wav", 1, FirstAndOutside},
        // A link in the folder's place, to a folder someone wants the entries in: refused
        // before its first file, as a link in an entry's place is.
        {"FolderIsALinkElsewhere",
         ThreeEntries,
         [](const TTempDir& Dir) {
             MakeDir(Dir.Path("elsewhere"));
             WriteFile(Dir.Path("elsewhere/1.wav"), "elsewhere's");
             MakeSymlink("elsewhere", Dir.Path("a.snf__"));
             return std::unique_ptr<THeldLock>();
         },
         "a.snf__",
         "Cannot create file %s/a.snf__/1.wav",
         0,
         {{"elsewhere/1.wav", "elsewhere's"}}},
        {"ArchiveIsALinkToADevice",
         ThreeEntries,
         ArchiveReplaced([](const std::string& Archive) { MakeSymlink(DeviceFile, Archive); }),
         "a.snf",
         "Cannot open file %s/a.snf",
         -1,
         {}},
    };
#ifndef _WIN32
    // A FIFO would block the archive's open, or swallow an entry bigger than a pipe holds.
    Cases.push_back({"EntryIsAFifo", ThreeEntries,
                     Planted([](const TTempDir&, const std::string& Entry) { MakeFifo(Entry); }),
                     "a.snf__/2.wav", "Cannot create file %s/a.snf__/2.wav", 1, FirstAndOutside});
    Cases.push_back({"ArchiveIsAFifo",
                     ThreeEntries,
                     ArchiveReplaced([](const std::string& Archive) { MakeFifo(Archive); }),
                     "a.snf",
                     "Cannot open file %s/a.snf",
                     -1,
                     {}});
#endif
    return Cases;
}

class UnpackObstacle : public ::testing::TestWithParam<TObstacleCase> {};

TEST_P(UnpackObstacle, FailsNamingThePathThenUnpacksOnceItIsGone) {
    const TObstacleCase& Case = GetParam();
    TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, PackedArchive(Case.Entries));
    std::string Message = Case.Message;
    if (const auto At = Message.find("%s"); At != std::string::npos)
        Message = NativePath(Message.replace(At, 2, Dir.Path()));
    {
        std::unique_ptr<THeldLock> Lock;
        try {
            Lock = Case.Setup(Dir);
        } catch (const ENotHere& E) {
            GTEST_SKIP() << E.what();
        }
#ifndef _WIN32
        const THangGuard Guard(10);
#endif
        TRecordingProgress Progress;
        EXPECT_EQ(UnpackError(Archive, Progress), Message);
        const int Count = static_cast<int>(Case.Entries.size());
        EXPECT_EQ(Progress.Log(), Case.Finished < 0
                                      ? std::vector<std::string>{}
                                      : TRecordingProgress::RunLog(Count, Case.Finished));
        Lock.reset(); // on Windows a held file cannot even be read
        for (const auto& [Name, Bytes] : Case.Kept)
            EXPECT_EQ(ReadFile(Dir.Path(Name)), Bytes) << Name;
        EXPECT_FALSE(FileExists(Dir.Path("nowhere")));
    }
    if (!Case.Obstacle.empty())
        std::filesystem::remove_all(Dir.Path(Case.Obstacle));
    if (!FileExists(Archive))
        WriteRawArchive(Archive, PackedArchive(Case.Entries));

    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Archive, Progress), "");
    EXPECT_EQ(ListDir(Dir.Path("a.snf__")), EntryNames(Case.Entries.size()));
    for (std::size_t K = 1; K <= Case.Entries.size(); ++K)
        EXPECT_EQ(ReadFile(Dir.Path("a.snf__/" + std::to_string(K) + ".wav")), Case.Entries[K - 1]);
}

INSTANTIATE_TEST_SUITE_P(Unpack, UnpackObstacle, ::testing::ValuesIn(ObstacleCases()),
                         [](const auto& Info) { return Info.param.Name; });

// The folder is made before the archive is opened, and stays when the opening fails.
TEST(UnpackObstacle, FolderIsMadeEvenWhenTheArchiveCannotBeOpened) {
    TTempDir Dir;
    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Dir.Path("missing.snf"), Progress),
              "Cannot open file " + Dir.Path("missing.snf"));
    EXPECT_EQ(ListDir(Dir.Path()), std::vector<std::string>{"missing.snf__"});
    EXPECT_EQ(Progress.Position(), 77);
}

#ifndef _WIN32 // no file-size limit to fill the disk with (support/FileFaults.h)
// A full disk while entry 2 is written: it keeps the whole pieces that fitted, entry 3 is
// never begun, and the run ends with the write error.
class UnpackDiskFull : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(UnpackDiskFull, EntryKeepsTheWholePiecesThatFit) {
    const std::int64_t Limit = GetParam();
    constexpr std::int64_t Piece = 61440;
    TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, PackedArchive(ThreeEntries));
    TRecordingProgress Progress;
    {
        TFileSizeLimit Full(Limit);
        EXPECT_EQ(UnpackError(Archive, Progress), "Stream write error");
    }
    EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(3, 1));
    EXPECT_EQ(ListDir(Dir.Path("a.snf__")), EntryNames(2));
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/1.wav")), "first");
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/2.wav")),
              std::string(static_cast<std::size_t>(Limit / Piece * Piece), 'x'));

    TRecordingProgress Again;
    EXPECT_EQ(UnpackError(Archive, Again), "");
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/2.wav")), ThreeEntries[1]);
    EXPECT_EQ(ReadFile(Dir.Path("a.snf__/3.wav")), "third");
}

// The command line's rule: the entry cut short is removed and named, the whole ones stay, and a
// second run with -k (nothing replaced) then gives every entry whole. The same with many
// workers: entry 3, which fits, may be done before entry 2 fails, and is removed again.
TEST_P(UnpackDiskFull, CommandLineRemovesTheEntryCutShort) {
    for (const unsigned Jobs : {1U, 8U}) {
        SCOPED_TRACE(std::to_string(Jobs) + " workers");
        TTempDir Dir;
        const std::string Archive = Dir.Path("a.snf");
        WriteRawArchive(Archive, PackedArchive(ThreeEntries));
        std::vector<std::string> Removed;
        snf::TUnpackOptions Options;
        Options.Jobs = Jobs;
        Options.OnCutEntryRemoved = [&Removed](const std::string& Name) {
            Removed.push_back(Name);
        };
        TRecordingProgress Progress;
        {
            TFileSizeLimit Full(GetParam());
            EXPECT_EQ(UnpackError(Archive, Options, Progress), "Stream write error");
        }
        EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(3, 1));
        EXPECT_EQ(Removed, std::vector<std::string>{NativePath(Dir.Path("a.snf__/2.wav"))});
        EXPECT_EQ(ListDir(Dir.Path("a.snf__")), EntryNames(1));

        Options.KeepOldFiles = true;
        TRecordingProgress Again;
        EXPECT_EQ(UnpackError(Archive, Options, Again), "");
        EXPECT_EQ(ReadFile(Dir.Path("a.snf__/2.wav")), ThreeEntries[1]);
        EXPECT_EQ(ReadFile(Dir.Path("a.snf__/3.wav")), "third");
    }
}

INSTANTIATE_TEST_SUITE_P(Unpack, UnpackDiskFull,
                         ::testing::Values(5, 6000, 61439, 61440, 100000, 122880, 199999));

// Entry Failing's bytes are lost at closing (NFS, a quota): it does not count as written, the
// run ends with the write error, and the archive is let go.
class UnpackCloseFails : public ::testing::TestWithParam<int> {};

TEST_P(UnpackCloseFails, EntryDoesNotCountAsWritten) {
    const int Failing = GetParam();
    TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, PackedArchive(ThreeEntries));
    TRecordingProgress Progress;
    {
        const TCloseFault Lost(Failing);
        EXPECT_EQ(UnpackError(Archive, Progress), "Stream write error");
    }
    EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(3, Failing - 1));
    EXPECT_EQ(ListDir(Dir.Path("a.snf__")), EntryNames(static_cast<std::size_t>(Failing)));

    TRecordingProgress Again;
    EXPECT_EQ(UnpackError(Archive, Again), "");
}

// The command line's rule: the entry whose bytes were lost is removed like one cut short.
TEST_P(UnpackCloseFails, CommandLineRemovesTheEntry) {
    const int Failing = GetParam();
    TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, PackedArchive(ThreeEntries));
    snf::TUnpackOptions Options;
    std::string Removed;
    Options.OnCutEntryRemoved = [&Removed](const std::string& Name) { Removed = Name; };
    TRecordingProgress Progress;
    {
        const TCloseFault Lost(Failing);
        EXPECT_EQ(UnpackError(Archive, Options, Progress), "Stream write error");
    }
    EXPECT_EQ(Removed, Dir.Path("a.snf__/" + std::to_string(Failing) + ".wav"));
    EXPECT_EQ(ListDir(Dir.Path("a.snf__")), EntryNames(static_cast<std::size_t>(Failing - 1)));
}

INSTANTIATE_TEST_SUITE_P(Unpack, UnpackCloseFails, ::testing::Values(1, 2, 3));
#endif

// The command line's rule for an archive that cannot be read: nothing is made for it, whatever
// else is asked.
TEST(UnpackObstacle, CommandLineMakesNoFolderForAnArchiveThatCannotBeRead) {
    TTempDir Dir;
    MakeDir(Dir.Path("out"));
    MakeDir(Dir.Path("folder.snf"));
    WriteRawArchive(Dir.Path("two.snf"), PackedArchive({"a", "b"}));
    for (const std::string Directory : {"", "out"})
        for (const bool Keep : {false, true}) {
            snf::TUnpackOptions Options;
            Options.KeepOldFiles = Keep;
            Options.Directory = Directory.empty() ? "" : Dir.Path(Directory);
            TRecordingProgress Progress;
            for (const char* Archive : {"missing.snf", "folder.snf"})
                EXPECT_EQ(UnpackError(Dir.Path(Archive), Options, Progress),
                          "Cannot open file " + Dir.Path(Archive));
            Options.Entries = {{3, 3}}; // one the archive does not hold
            EXPECT_EQ(UnpackError(Dir.Path("two.snf"), Options, Progress),
                      "no entry 3 (it holds 2)");
        }
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"folder.snf", "out", "two.snf"}));
    EXPECT_EQ(ListDir(Dir.Path("out")), std::vector<std::string>{});
}

// An existing folder is reused: entry files are replaced and emptied first, anything else in
// it is left alone, whether the run succeeds or fails.
struct TReuseCase {
    std::string Name;
    std::string Archive;
    std::string Error;
    std::vector<std::pair<std::string, std::string>> After; // the folder's whole content
};

void PrintTo(const TReuseCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UnpackReusesFolder : public ::testing::TestWithParam<TReuseCase> {};

TEST_P(UnpackReusesFolder, ReplacesEntriesAndKeepsTheRest) {
    const TReuseCase& Case = GetParam();
    TTempDir Dir;
    const std::string Folder = Dir.Path("a.snf__");
    MakeDir(Folder);
    WriteFile(Folder + "/1.wav", "an older and much longer first entry");
    WriteFile(Folder + "/2.wav", "old second entry");
    WriteFile(Folder + "/9.wav", "beyond the count");
    WriteFile(Folder + "/notes.txt", "mine");
    WriteRawArchive(Dir.Path("a.snf"), Case.Archive);

    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Dir.Path("a.snf"), Progress), Case.Error);
    std::vector<std::pair<std::string, std::string>> After;
    for (const std::string& Name : ListDir(Folder))
        After.emplace_back(Name, ReadFile(Folder + "/" + Name));
    EXPECT_EQ(After, Case.After);
}

INSTANTIATE_TEST_SUITE_P(Unpack, UnpackReusesFolder,
                         ::testing::Values(TReuseCase{"Succeeds",
                                                      PackedArchive({"new", ""}),
                                                      "",
                                                      {{"1.wav", "new"},
                                                       {"2.wav", ""},
                                                       {"9.wav", "beyond the count"},
                                                       {"notes.txt", "mine"}}},
                                           TReuseCase{"FailsOnTheSecondEntry",
                                                      ArchiveBytes({14, 17, 114}, "new"),
                                                      "Stream read error",
                                                      {{"1.wav", "new"},
                                                       {"2.wav", ""},
                                                       {"9.wav", "beyond the count"},
                                                       {"notes.txt", "mine"}}}),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
} // namespace snftest
