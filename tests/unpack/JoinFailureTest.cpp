// Joins that fail on purpose: an archive that may not be replaced, inputs that cannot be read
// or that change once measured, a folder that takes no file, a disk that fills up, a stop request
// at every point the copy looks for one. Each fails with its exact message, leaves no temporary
// file, and leaves an existing archive as it was.
#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "support/FileFaults.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"
#include "unpack/JoinArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace snftest {
namespace {

constexpr std::size_t Piece = 61440;
const std::string OldArchive = "the archive as it was";

// The message of the join's failure, "" when it succeeds.
std::string JoinError(const std::string& Archive, const std::vector<std::string>& Inputs,
                      bool Replace, unpack::IProgressDisplay& Progress) {
    try {
        unpack::JoinArchive(Archive, Inputs, Replace, Progress);
        return "";
    } catch (const rtl::Exception& E) {
        return E.what();
    }
}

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
         true},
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
         "Cannot create file %s/sub"},
    };
#ifndef _WIN32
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
        const auto Held = Case.Setup(Folder.Dir);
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
            unpack::JoinArchive(Folder.Dir.Path("b.snf"), Inputs, true, Progress);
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
