// Joins that fail on purpose: an archive that may not be replaced, inputs that cannot be read
// or that change once measured, a folder that takes no file, a disk that fills up, a stop request
// at every point the copy looks for one. Each fails with its exact message, leaves no temporary
// file, and leaves an existing archive as it was.
#include "JoinRun.h"
#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "snf/ArchiveWriter.h"
#include "snf/EntryFolder.h"
#include "snf/JoinArchive.h"
#include "support/FileFaults.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace snftest {
namespace {

constexpr std::size_t Piece = 61440;
const std::string OldArchive = "the archive as it was";

// A folder with inputs one.wav ("first"), two.wav (200,000 bytes, copied in the kernel where
// it can be) and an old b.snf that a failed join must not touch.
struct TJoinFolder {
    TTempDir Dir;
    TJoinFolder() {
        WriteFile(Dir.Path("one.wav"), "first");
        WriteFile(Dir.Path("two.wav"), std::string(200000, 'x'));
        WriteFile(Dir.Path("b.snf"), OldArchive);
    }
    std::vector<std::string> Inputs(const std::vector<std::string>& Names) const {
        std::vector<std::string> Paths;
        for (const std::string& Name : Names)
            Paths.push_back(Name.starts_with('/') ? Name : Dir.Path(Name)); // a device as it is
        return Paths;
    }
    // Only the inputs and the old archive, whatever else the setup added.
    void ExpectNothingLeft(const std::vector<std::string>& Extra = {}) const {
        std::vector<std::string> Expected{"b.snf", "one.wav", "two.wav"};
        Expected.insert(Expected.end(), Extra.begin(), Extra.end());
        std::sort(Expected.begin(), Expected.end());
        EXPECT_EQ(ListDir(Dir.Path()), Expected) << "a temporary file was left";
        EXPECT_EQ(ReadFile(Dir.Path("b.snf")), OldArchive);
    }
};

struct TRefusalCase {
    std::string Name;
    std::vector<std::string> Inputs;
    std::string Archive; // relative to the folder
    bool Replace;
    // Puts the obstacle in place; what it returns is held during the run.
    std::function<std::unique_ptr<THeldLock>(const TTempDir& Dir)> Setup;
    std::vector<std::string> Extra; // names the setup adds to the folder
    std::string Message;            // with "%s" for the test's folder
    bool Late = false;              // found only once the archive is begun
};

void PrintTo(const TRefusalCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::string Expand(std::string Message, const TTempDir& Dir) {
    if (const auto At = Message.find("%s"); At != std::string::npos) {
        Message.replace(At, 2, Dir.Path());
        Message = NativePath(Message);
    }
    return Message;
}

const auto Nothing = [](const TTempDir&) { return std::unique_ptr<THeldLock>(); };

#ifdef _WIN32
// Windows asks whether an input can be read by opening it, which a holder refuses at once.
constexpr bool HeldFoundLate = false;
#else
// A lock is seen only by the open that takes it, once the archive is begun.
constexpr bool HeldFoundLate = true;
#endif

std::vector<TRefusalCase> RefusalCases() {
    std::vector<TRefusalCase> Cases{
        {"ArchiveExists",
         {"one.wav"},
         "b.snf",
         false,
         Nothing,
         {},
         "exists (use -f to replace it)"},
        {"InputMissing",
         {"one.wav", "nosuch.wav"},
         "b.snf",
         true,
         Nothing,
         {},
         "Cannot open file %s/nosuch.wav"},
        {"InputIsAFolder",
         {"one.wav", "sub"},
         "b.snf",
         true,
         [](const TTempDir& Dir) {
             MakeDir(Dir.Path("sub"));
             return std::unique_ptr<THeldLock>();
         },
         {"sub"},
         "Cannot open file %s/sub"},
        {"InputHeldElsewhere",
         {"two.wav", "one.wav"},
         "b.snf",
         true,
         [](const TTempDir& Dir) { return std::make_unique<THeldLock>(Dir.Path("one.wav")); },
         {},
         "Cannot open file %s/one.wav",
         HeldFoundLate},
        {"NoFolderForTheArchive",
         {"one.wav"},
         "nosuch/b.snf",
         true,
         Nothing,
         {},
         "Cannot create file %s/nosuch/b.snf"},
        {"ArchiveIsAFolder",
         {"one.wav"},
         "sub",
         true,
         [](const TTempDir& Dir) {
             MakeDir(Dir.Path("sub"));
             return std::unique_ptr<THeldLock>();
         },
         {"sub"},
         "not a regular file"},
        // Read while it is replaced, it would come out torn; by any of its names.
        {"InputIsTheArchive",
         {"one.wav", "b.snf"},
         "b.snf",
         true,
         Nothing,
         {},
         "%s/b.snf: is the archive itself"},
        {"InputIsALinkToTheArchive",
         {"one.wav", "alias.wav"},
         "b.snf",
         true,
         [](const TTempDir& Dir) {
             MakeSymlink("b.snf", Dir.Path("alias.wav"));
             return std::unique_ptr<THeldLock>();
         },
         {"alias.wav"},
         "%s/alias.wav: is the archive itself"},
        {"InputIsAnotherNameOfTheArchive",
         {"one.wav", "alias.wav"},
         "b.snf",
         true,
         [](const TTempDir& Dir) {
             MakeHardLink(Dir.Path("b.snf"), Dir.Path("alias.wav"));
             return std::unique_ptr<THeldLock>();
         },
         {"alias.wav"},
         "%s/alias.wav: is the archive itself"},
        {"ArchiveIsALinkToAnInput",
         {"one.wav", "two.wav"},
         "alias.snf",
         true,
         [](const TTempDir& Dir) {
             MakeSymlink("two.wav", Dir.Path("alias.snf"));
             return std::unique_ptr<THeldLock>();
         },
         {"alias.snf"},
         "%s/two.wav: is the archive itself"},
    };

#ifndef _WIN32
    // Found unreadable by name, before the first entry is copied.
    Cases.push_back({"InputUnreadable",
                     {"two.wav", "one.wav"},
                     "b.snf",
                     true,
                     [](const TTempDir& Dir) {
                         if (::geteuid() == 0)
                             throw ENotHere("root reads every file");
                         ::chmod(Dir.Path("one.wav").c_str(), 0);
                         return std::unique_ptr<THeldLock>();
                     },
                     {},
                     "Cannot open file %s/one.wav"});
    // A device reads for ever: refused before it is opened.
    Cases.push_back({"InputIsADevice",
                     {"one.wav", "/dev/zero"},
                     "b.snf",
                     true,
                     Nothing,
                     {},
                     "Cannot open file /dev/zero"});
    // Would block a plain open for ever: refused at once.
    Cases.push_back({"InputIsAFifo",
                     {"one.wav", "fifo"},
                     "b.snf",
                     true,
                     [](const TTempDir& Dir) {
                         MakeFifo(Dir.Path("fifo"));
                         return std::unique_ptr<THeldLock>();
                     },
                     {"fifo"},
                     "Cannot open file %s/fifo"});
#endif
    return Cases;
}

class JoinRefusal : public testing::TestWithParam<TRefusalCase> {};

TEST_P(JoinRefusal, FailsWithItsMessageAndLeavesNothing) {
    const TRefusalCase& Case = GetParam();
    TJoinFolder Folder;
#ifndef _WIN32
    THangGuard Guard(20);
#endif
    TRecordingProgress Progress;
    {
        std::unique_ptr<THeldLock> Held;
        try {
            Held = Case.Setup(Folder.Dir);
        } catch (const ENotHere& E) {
            GTEST_SKIP() << E.what();
        }
        EXPECT_EQ(JoinError(Folder.Dir.Path(Case.Archive), Folder.Inputs(Case.Inputs), Case.Replace,
                            Progress),
                  Expand(Case.Message, Folder.Dir));
    }
    if (Case.Late)
        EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(2, 1));
    else
        EXPECT_TRUE(Progress.Log().empty()) << "refused only after it began";
    Folder.ExpectNothingLeft(Case.Extra);
}

INSTANTIATE_TEST_SUITE_P(JoinArchive, JoinRefusal, testing::ValuesIn(RefusalCases()),
                         [](const auto& Info) { return Info.param.Name; });

TEST(JoinArchive, ReplacesAnExistingArchiveOnlyWhenAsked) {
    TJoinFolder Folder;
    TRecordingProgress Progress;
    EXPECT_EQ(
        JoinError(Folder.Dir.Path("b.snf"), Folder.Inputs({"one.wav", "two.wav"}), true, Progress),
        "");
    EXPECT_TRUE(ReadFile(Folder.Dir.Path("b.snf")) ==
                PackedArchive({"first", std::string(200000, 'x')}));
    EXPECT_EQ(ListDir(Folder.Dir.Path()),
              (std::vector<std::string>{"b.snf", "one.wav", "two.wav"}));
}

// A display that changes an input once the run has measured them all: the range is set
// between measuring and copying.
class TChangeAfterMeasuring : public TRecordingProgress {
public:
    explicit TChangeAfterMeasuring(std::function<void()> Change) : FChange(std::move(Change)) {}
    void SetMax(int Value) override {
        TRecordingProgress::SetMax(Value);
        FChange();
    }

private:
    std::function<void()> FChange;
};

struct TChangeCase {
    std::string Name;
    std::function<void(const TTempDir& Dir)> Change;
    std::string Message; // with "%s" for the test's folder
    int Finished;        // entries done before the changed one
};

void PrintTo(const TChangeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::vector<TChangeCase> ChangeCases() {
    const auto Rewrite = [](const std::string& Name, std::string Bytes) {
        return [=](const TTempDir& Dir) { WriteFile(Dir.Path(Name), Bytes); };
    };
    std::vector<TChangeCase> Cases{
        // one.wav goes out in a batch, two.wav through the kernel copy.
        {"SmallInputGrows", Rewrite("one.wav", "first, and more"), "Cannot read file %s/one.wav",
         0},
        {"SmallInputShrinks", Rewrite("one.wav", "fir"), "Cannot read file %s/one.wav", 0},
        {"SmallInputEmptied", Rewrite("one.wav", ""), "Cannot read file %s/one.wav", 0},
        {"LargeInputGrows", Rewrite("two.wav", std::string(200001, 'x')),
         "Cannot read file %s/two.wav", 1},
        {"LargeInputShrinks", Rewrite("two.wav", std::string(Piece, 'x')),
         "Cannot read file %s/two.wav", 1},
    };
#ifndef _WIN32
    // Measured as a file, a FIFO by the time it is opened: refused, never waited on.
    Cases.push_back({"InputBecomesAFifo",
                     [](const TTempDir& Dir) {
                         rtl::RemoveFile(Dir.Path("two.wav"));
                         MakeFifo(Dir.Path("two.wav"));
                     },
                     "Cannot open file %s/two.wav", 1});
#endif
    return Cases;
}

class JoinInputChanged : public testing::TestWithParam<TChangeCase> {};

// The offsets are made from the sizes measured first; an input that no longer has its size
// would make them lie, so the join fails instead of writing an archive that reads wrong.
TEST_P(JoinInputChanged, AfterMeasuringFailsTheJoin) {
    const TChangeCase& Case = GetParam();
    TJoinFolder Folder;
#ifndef _WIN32
    THangGuard Guard(20);
#endif
    TChangeAfterMeasuring Progress([&] { Case.Change(Folder.Dir); });
    EXPECT_EQ(
        JoinError(Folder.Dir.Path("b.snf"), Folder.Inputs({"one.wav", "two.wav"}), true, Progress),
        Expand(Case.Message, Folder.Dir));
    EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(2, Case.Finished));
    Folder.ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(JoinArchive, JoinInputChanged, testing::ValuesIn(ChangeCases()),
                         [](const auto& Info) { return Info.param.Name; });

#ifndef _WIN32
// Full in the head, in a small entry, in the large one (between kernel pieces and inside one),
// and with just the last byte missing.
class JoinDiskFull : public testing::TestWithParam<std::int64_t> {};

TEST_P(JoinDiskFull, LeavesNoTemporaryFileAndTheOldArchive) {
    TJoinFolder Folder;
    TRecordingProgress Progress;
    {
        TFileSizeLimit Full(GetParam());
        EXPECT_EQ(JoinError(Folder.Dir.Path("b.snf"), Folder.Inputs({"one.wav", "two.wav"}), true,
                            Progress),
                  "Stream write error");
    }
    Folder.ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(JoinArchive, JoinDiskFull,
                         testing::Values(4, 12, 15, 16 + Piece, 16 + Piece + 100,
                                         10 + 5 + 200000 - 1));
#endif

// What a folder holds is opened without following links: a link planted there (to a file the
// user may read and the folder's maker may not) is refused by name before anything is written.
struct TFolderLinkCase {
    std::string Name;
    std::string LinkTo; // relative to the numbered folder
};

void PrintTo(const TFolderLinkCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class JoinFolderLink : public testing::TestWithParam<TFolderLinkCase> {};

TEST_P(JoinFolderLink, IsRefusedBeforeAnythingIsWritten) {
    TJoinFolder Folder;
    MakeDir(Folder.Dir.Path("set"));
    WriteFile(Folder.Dir.Path("set/1.wav"), "one");
    WriteFile(Folder.Dir.Path("set/3.wav"), "three");
    try {
        MakeSymlink(GetParam().LinkTo, Folder.Dir.Path("set/2.wav"));
    } catch (const ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
    TRecordingProgress Progress;
    std::string Error;
    try {
        snf::JoinArchive(Folder.Dir.Path("b.snf"), snf::NumberedEntryFiles(Folder.Dir.Path("set")),
                         true, Progress);
    } catch (const rtl::Exception& E) {
        Error = E.what();
    }
    EXPECT_EQ(Error, Folder.Dir.Path("set/2.wav") + ": is a symbolic link");
    EXPECT_TRUE(Progress.Log().empty()) << "refused only after it began";
    Folder.ExpectNothingLeft({"set"});
    // The same file named on the command line is the user's choice: followed.
    if (GetParam().Name == "ToAFile") {
        EXPECT_EQ(
            JoinError(Folder.Dir.Path("b.snf"), {Folder.Dir.Path("set/2.wav")}, true, Progress),
            "");
        EXPECT_EQ(ReadFile(Folder.Dir.Path("b.snf")), PackedArchive({"first"}));
    }
}

INSTANTIATE_TEST_SUITE_P(JoinArchive, JoinFolderLink,
                         testing::Values(TFolderLinkCase{"ToAFile", NativePath("../one.wav")},
                                         TFolderLinkCase{"Dangling", "nowhere"},
                                         TFolderLinkCase{"ToAFolder", ".."}),
                         [](const auto& Info) { return Info.param.Name; });

#ifndef _WIN32
// An input written to while it is copied (POSIX only: Windows opens it sharing nothing, so
// nobody can write to it meanwhile). The hook runs between two steps of the large entry's copy.
struct TRewriteCase {
    std::string Name;
    // Old is the input's time before the run.
    std::function<void(const std::string& Input, std::filesystem::file_time_type Old)> Rewrite;
};

void PrintTo(const TRewriteCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Large enough for a few steps of the copy.
constexpr std::int64_t BigSize = 4 * 1024 * 1024 + 3;

std::function<void(const std::string&)> CurrentRewrite;

class JoinInputRewritten : public testing::TestWithParam<TRewriteCase> {
protected:
    void TearDown() override {
        snf::TArchiveWriter::BetweenSteps = nullptr;
        CurrentRewrite = nullptr;
    }
};

TEST_P(JoinInputRewritten, FailsAsChangedAndLeavesNothing) {
    TJoinFolder Folder;
    const std::string Big = Folder.Dir.Path("big.wav");
    WriteFile(Big, std::string(BigSize, 'o'));
    // An hour old: a rewrite within the clock's tick is still seen by its time.
    const auto Old = std::filesystem::last_write_time(FsPath(Big)) - std::chrono::hours(1);
    std::filesystem::last_write_time(FsPath(Big), Old);
    int Calls = 0;
    CurrentRewrite = [&](const std::string& Input) {
        if (Calls++ == 0)
            GetParam().Rewrite(Input, Old);
    };
    snf::TArchiveWriter::BetweenSteps = [](const std::string& Name, std::int64_t) {
        CurrentRewrite(Name);
    };
    TRecordingProgress Progress;
    EXPECT_EQ(
        JoinError(Folder.Dir.Path("b.snf"), Folder.Inputs({"one.wav", "big.wav"}), true, Progress),
        Big + ": file changed as we read it");
    EXPECT_GE(Calls, 1) << "the copy did not take the steps the test needs";
    Folder.ExpectNothingLeft({"big.wav"});
}

// Written at Offset without emptying the file first, as an editor saving in place does.
void WriteAt(const std::string& Path, std::int64_t Offset, const std::string& Bytes) {
    std::fstream File(FsPath(Path), std::ios::in | std::ios::out | std::ios::binary);
    File.seekp(Offset);
    File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    JoinArchive, JoinInputRewritten,
    testing::Values(TRewriteCase{"SameSizeInPlace",
                                 [](const std::string& Input, std::filesystem::file_time_type Old) {
                                     WriteAt(Input, 0, std::string(BigSize, 'n'));
                                     // The time put back as it was: only the change time tells.
                                     std::filesystem::last_write_time(FsPath(Input), Old);
                                 }},
                    TRewriteCase{"Grows",
                                 [](const std::string& Input, std::filesystem::file_time_type) {
                                     WriteAt(Input, BigSize, "more");
                                 }},
                    TRewriteCase{"Shrinks",
                                 [](const std::string& Input, std::filesystem::file_time_type) {
                                     std::filesystem::resize_file(FsPath(Input), BigSize / 2);
                                 }}),
    [](const auto& Info) { return Info.param.Name; });
#endif

class JoinInterrupt : public testing::Test {
protected:
    void TearDown() override {
        rtl::RequestInterruptAtCheck(0);
        rtl::RequestInterrupt(0);
    }
};

TEST_F(JoinInterrupt, LeavesNoTemporaryFileWhereverTheStopLands) {
    TJoinFolder Folder;
    WriteFile(Folder.Dir.Path("big.wav"), std::string(33 * Piece + 7, 'e'));
    const std::vector<std::string> Inputs = Folder.Inputs({"one.wav", "two.wav", "big.wav"});
    bool Finished = false;
    for (int Check = 1; !Finished && Check < 1000; ++Check) {
        SCOPED_TRACE("stopped at check " + std::to_string(Check));
        TRecordingProgress Progress;
        rtl::RequestInterrupt(0);
        rtl::RequestInterruptAtCheck(Check);
        try {
            snf::JoinArchive(Folder.Dir.Path("b.snf"), Inputs, true, Progress);
            Finished = true;
        } catch (const rtl::EInterrupted&) {
            Folder.ExpectNothingLeft({"big.wav"});
        } catch (const std::exception& E) {
            FAIL() << "not EInterrupted: " << E.what();
        }
    }
    EXPECT_TRUE(Finished) << "the run never got to its end";
    EXPECT_TRUE(
        ReadFile(Folder.Dir.Path("b.snf")) ==
        PackedArchive({"first", std::string(200000, 'x'), std::string(33 * Piece + 7, 'e')}));
}

} // namespace
} // namespace snftest
