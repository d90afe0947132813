// The file stream on its own: opening without sharing, short reads and writes, seeking.
#include "rtl/FileStream.h"
#include "rtl/Exception.h"
#include "rtl/SystemError.h"
#include "support/CloseFault.h"
#include "support/ExpectThrowMsg.h"
#include "support/FileFaults.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace snftest {
namespace {

using rtl::TFileMode;
using rtl::TFileStream;

// ---- Opening and creating -------------------------------------------------------------------

// A device to stand for any file that is no regular one: it reads for ever.
#ifdef _WIN32
const std::string DeviceFile = "NUL";
#else
const std::string DeviceFile = "/dev/zero";
#endif

struct TOpenCase {
    std::string Name;
    std::string File; // inside the test's folder
    TFileMode Mode;
    // Prepares Path in Dir; what it returns (a lock) is held while the stream is opened.
    std::function<std::unique_ptr<THeldLock>(const TTempDir& Dir, const std::string& Path)> Setup;
    std::string Message;             // with "%s" where the path goes
    std::optional<std::string> Kept; // what the file must still hold afterwards
    std::string Reason;              // what the command line adds after the message
};

// The causes whose words the two systems share, so that a script matches one text.
const std::string Missing = "No such file or directory";
const std::string Exists = "File exists";
const std::string TooLong = "File name too long";
const std::string Denied = "Permission denied";

// A file where a folder of the path should be: POSIX says so, Windows finds no such path.
#ifdef _WIN32
const std::string NotAFolderOnTheWay = Missing;
#else
const std::string NotAFolderOnTheWay = "Not a directory";
#endif

std::vector<TOpenCase> OpenCases() {
    const auto Nothing = [](const TTempDir&, const std::string&) {
        return std::unique_ptr<THeldLock>();
    };
    const auto Folder = [](const TTempDir&, const std::string& Path) {
        MakeDir(Path);
        return std::unique_ptr<THeldLock>();
    };
    const auto Held = [](const TTempDir&, const std::string& Path) {
        WriteFile(Path, "held elsewhere");
        return std::make_unique<THeldLock>(Path);
    };
    const auto FileAsParent = [](const TTempDir& Dir, const std::string&) {
        WriteFile(Dir.Path("parent"), "a file, not a folder");
        return std::unique_ptr<THeldLock>();
    };
    // Links and other names planted where the file goes; "outside" stands beside it.
    const auto LinkToOutside = [](const TTempDir& Dir, const std::string& Path) {
        WriteFile(Dir.Path("outside"), "outside");
        MakeSymlink("outside", Path);
        return std::unique_ptr<THeldLock>();
    };
    const auto DanglingLink = [](const TTempDir&, const std::string& Path) {
        MakeSymlink("nowhere", Path);
        return std::unique_ptr<THeldLock>();
    };
    const auto HardLinkToOutside = [](const TTempDir& Dir, const std::string& Path) {
        WriteFile(Dir.Path("outside"), "outside");
        MakeHardLink(Dir.Path("outside"), Path);
        return std::unique_ptr<THeldLock>();
    };
    std::vector<TOpenCase> Cases{
        {"OpenMissing",
         "file",
         TFileMode::OpenReadExclusive,
         Nothing,
         "Cannot open file %s",
         {},
         Missing},
        {"OpenInAMissingFolder",
         "nosuch/file",
         TFileMode::OpenReadExclusive,
         Nothing,
         "Cannot open file %s",
         {},
         Missing},
        {"OpenFolder",
         "file",
         TFileMode::OpenReadExclusive,
         Folder,
         "Cannot open file %s",
         {},
         rtl::IsAFolder},
        {"OpenHeld", "file", TFileMode::OpenReadExclusive, Held, "Cannot open file %s",
         "held elsewhere", rtl::HeldElsewhere},
        {"CreateFolder",
         "file",
         TFileMode::CreateExclusive,
         Folder,
         "Cannot create file %s",
         {},
         rtl::IsAFolder},
        // Another holder's file is refused untouched, never emptied first.
        {"CreateHeld", "file", TFileMode::CreateExclusive, Held, "Cannot create file %s",
         "held elsewhere", rtl::HeldElsewhere},
        {"CreateInAMissingFolder",
         "nosuch/file",
         TFileMode::CreateExclusive,
         Nothing,
         "Cannot create file %s",
         {},
         Missing},
        {"CreateUnderAFile",
         "parent/1.wav",
         TFileMode::CreateExclusive,
         FileAsParent,
         "Cannot create file %s",
         {},
         NotAFolderOnTheWay},
        {"CreateThroughALink", "file", TFileMode::CreateExclusive, LinkToOutside,
         "Cannot create file %s", "outside", rtl::NotARegularFile},
        {"CreateThroughADanglingLink",
         "file",
         TFileMode::CreateExclusive,
         DanglingLink,
         "Cannot create file %s",
         {},
         rtl::NotARegularFile},
        {"CreateIntoAHardLink", "file", TFileMode::CreateExclusive, HardLinkToOutside,
         "Cannot create file %s", "outside", rtl::HasOtherNames},
        // Anything already there fails a create that must be new, and stays as it was.
        {"CreateNewOverAFile", "file", TFileMode::CreateNew,
         [](const TTempDir&, const std::string& Path) {
             WriteFile(Path, "there before");
             return std::unique_ptr<THeldLock>();
         },
         "Cannot create file %s", "there before", Exists},
        {"CreateNewFolder",
         "file",
         TFileMode::CreateNew,
         Folder,
         "Cannot create file %s",
         {},
         Exists},
        {"CreateNewThroughALink", "file", TFileMode::CreateNew, LinkToOutside,
         "Cannot create file %s", "outside", Exists},
        {"CreateNewThroughADanglingLink",
         "file",
         TFileMode::CreateNew,
         DanglingLink,
         "Cannot create file %s",
         {},
         Exists},
        // The archive is the user's choice: a link to an ordinary file is read as that file.
        {"OpenThroughALinkToADevice",
         "file",
         TFileMode::OpenReadExclusive,
         [](const TTempDir&, const std::string& Path) {
             MakeSymlink(DeviceFile, Path);
             return std::unique_ptr<THeldLock>();
         },
         "Cannot open file %s",
         {},
         rtl::NotARegularFile},
        // One part of the name longer than any file system takes.
        {"OpenNameTooLong",
         std::string(300, 'n'),
         TFileMode::OpenReadExclusive,
         Nothing,
         "Cannot open file %s",
         {},
         TooLong},
        {"CreateNameTooLong",
         std::string(300, 'n'),
         TFileMode::CreateExclusive,
         Nothing,
         "Cannot create file %s",
         {},
         TooLong},
    };
#ifndef _WIN32
    // A FIFO blocks an open for reading until a writer comes, and swallows what is written.
    const auto Fifo = [](const TTempDir&, const std::string& Path) {
        MakeFifo(Path);
        return std::unique_ptr<THeldLock>();
    };
    Cases.push_back({"OpenAFifo",
                     "file",
                     TFileMode::OpenReadExclusive,
                     Fifo,
                     "Cannot open file %s",
                     {},
                     rtl::NotARegularFile});
    Cases.push_back({"CreateAFifo",
                     "file",
                     TFileMode::CreateExclusive,
                     Fifo,
                     "Cannot create file %s",
                     {},
                     rtl::NotARegularFile});
    // Measured as a regular file by its caller, then swapped: the open still looks, and waits
    // for no writer.
    Cases.push_back({"OpenMeasuredAFifo",
                     "file",
                     TFileMode::OpenReadMeasured,
                     Fifo,
                     "Cannot open file %s",
                     {},
                     rtl::NotARegularFile});
#endif
    return Cases;
}

// The reason of the failure Statement throws.
std::string ReasonOf(const std::function<void()>& Statement) {
    try {
        Statement();
    } catch (const rtl::Exception& E) {
        return E.Reason();
    }
    return "(nothing thrown)";
}

void PrintTo(const TOpenCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class OpenFailure : public ::testing::TestWithParam<TOpenCase> {};

TEST_P(OpenFailure, NamesThePath) {
    const TOpenCase& Case = GetParam();
    TTempDir Dir;
    const std::string Path = Dir.Path(Case.File);
    std::unique_ptr<THeldLock> Lock;
    try {
        Lock = Case.Setup(Dir, Path);
    } catch (const ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
#ifndef _WIN32
    const THangGuard Guard(10);
#endif
    std::string Message = Case.Message;
    Message.replace(Message.find("%s"), 2, Path);
    // The message, all the window shows, stays as stored; the reason is the command line's.
    if (Case.Mode == TFileMode::OpenReadExclusive || Case.Mode == TFileMode::OpenReadMeasured) {
        EXPECT_THROW_MSG(TFileStream(Path, Case.Mode), rtl::EFOpenError, Message);
    } else {
        EXPECT_THROW_MSG(TFileStream(Path, Case.Mode), rtl::EFCreateError, Message);
    }
    EXPECT_EQ(ReasonOf([&] { TFileStream(Path, Case.Mode); }), Case.Reason);
    Lock.reset(); // on Windows a held file cannot even be read
    if (Case.Kept) {
        EXPECT_EQ(ReadFile(Path), *Case.Kept);
    }
    EXPECT_FALSE(FileExists(Dir.Path("nowhere")));
}

INSTANTIATE_TEST_SUITE_P(FileStream, OpenFailure, ::testing::ValuesIn(OpenCases()),
                         [](const auto& Info) { return Info.param.Name; });

#ifndef _WIN32
// ---- Causes a child process provokes: permissions (which root overrides), a read-only file
// system and a full disk, each seen by the child alone (support/FileFaults.h) ---------------

// What the stream failure that Statement throws says, message and reason.
std::string FailureOf(const std::function<void()>& Statement) {
    try {
        Statement();
    } catch (const rtl::Exception& E) {
        return E.Message() + " | " + E.Reason();
    }
    return "(nothing thrown)";
}

struct TChildCase {
    std::string Name;
    // Prepares the test's folder, then fails in a child and returns FailureOf's words.
    std::function<std::string(const TTempDir& Dir)> Run;
    std::string Failure; // with "%s" where the folder goes
};

void PrintTo(const TChildCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::string OpenIn(const std::string& Path) {
    return FailureOf([&] { TFileStream(Path, TFileMode::OpenReadExclusive); });
}

std::string CreateIn(const std::string& Path) {
    return FailureOf([&] { TFileStream(Path, TFileMode::CreateExclusive); });
}

// Lets the user a child drops to reach the folder; what is inside decides.
void OpenToAll(const TTempDir& Dir) {
    ::chmod(Dir.Path().c_str(), 0755);
}

std::vector<TChildCase> ChildCases() {
    return {
        {"OpenWithoutPermission",
         [](const TTempDir& Dir) {
             WriteFile(Dir.Path("f"), "private");
             ::chmod(Dir.Path("f").c_str(), 0);
             OpenToAll(Dir);
             return WithoutRoot([&] { return OpenIn(Dir.Path("f")); });
         },
         "Cannot open file %s/f | Permission denied"},
        {"CreateInAFolderWithoutPermission",
         [](const TTempDir& Dir) {
             MakeDir(Dir.Path("sub"));
             ::chmod(Dir.Path("sub").c_str(), 0555);
             OpenToAll(Dir);
             return WithoutRoot([&] { return CreateIn(Dir.Path("sub/f")); });
         },
         "Cannot create file %s/sub/f | Permission denied"},
        {"CreateOverAReadOnlyFile",
         [](const TTempDir& Dir) {
             WriteFile(Dir.Path("f"), "kept");
             ::chmod(Dir.Path("f").c_str(), 0444);
             OpenToAll(Dir);
             return WithoutRoot([&] { return CreateIn(Dir.Path("f")); });
         },
         "Cannot create file %s/f | Permission denied"},
        {"CreateOnAReadOnlyFileSystem",
         [](const TTempDir& Dir) {
             return WithReadOnlyFolder(Dir.Path(), [&] { return CreateIn(Dir.Path("f")); });
         },
         "Cannot create file %s/f | Read-only file system"},
        {"WriteOnAFullDisk",
         [](const TTempDir& Dir) {
             MakeDir(Dir.Path("disk"));
             return WithSmallDisk(Dir.Path("disk"), 64 << 10, [&] {
                 TFileStream Out(Dir.Path("disk/f"), TFileMode::CreateExclusive);
                 const std::string Big(1 << 20, 'b');
                 return FailureOf([&] { Out.WriteBuffer(Big.data(), std::ssize(Big)); });
             });
         },
         "Stream write error | No space left on device"},
    };
}

class ChildFailure : public ::testing::TestWithParam<TChildCase> {};

TEST_P(ChildFailure, CarriesTheSystemsReason) {
    const TChildCase& Case = GetParam();
    TTempDir Dir;
    std::string Said;
    try {
        Said = Case.Run(Dir);
    } catch (const ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
    std::string Failure = Case.Failure;
    if (const auto At = Failure.find("%s"); At != std::string::npos)
        Failure.replace(At, 2, Dir.Path());
    EXPECT_EQ(Said, Failure);
}

INSTANTIATE_TEST_SUITE_P(FileStream, ChildFailure, ::testing::ValuesIn(ChildCases()),
                         [](const auto& Info) { return Info.param.Name; });
#endif

// A device is no file in either mode, named directly (no link needed, so this runs where links
// cannot be made): reading would never end, and writing to one is never the job.
TEST(FileStream, ADeviceOpensInNoMode) {
#ifndef _WIN32
    const THangGuard Guard(10);
#endif
    EXPECT_THROW_MSG(TFileStream(DeviceFile, TFileMode::OpenReadExclusive), rtl::EFOpenError,
                     "Cannot open file " + DeviceFile);
    EXPECT_THROW_MSG(TFileStream(DeviceFile, TFileMode::CreateExclusive), rtl::EFCreateError,
                     "Cannot create file " + DeviceFile);
    for (const TFileMode Mode : {TFileMode::OpenReadExclusive, TFileMode::CreateExclusive})
        EXPECT_EQ(ReasonOf([&] { TFileStream(DeviceFile, Mode); }), rtl::NotARegularFile);
}

// Two opens of one file, in every order of modes: the second fails while the first is held
// and succeeds once it is closed.
class ExclusiveOpen : public ::testing::TestWithParam<std::tuple<TFileMode, TFileMode>> {};

TEST_P(ExclusiveOpen, SecondOpenFailsUntilTheFirstCloses) {
    const auto [First, Second] = GetParam();
    TTempDir Dir;
    const std::string Path = Dir.Path("shared");
    WriteFile(Path, "data");
    {
        TFileStream Holder(Path, First);
        EXPECT_THROW(TFileStream(Path, Second), rtl::Exception);
    }
    EXPECT_NO_THROW(TFileStream(Path, Second));
}

INSTANTIATE_TEST_SUITE_P(
    FileStream, ExclusiveOpen,
    ::testing::Combine(::testing::Values(TFileMode::OpenReadExclusive, TFileMode::OpenReadMeasured,
                                         TFileMode::CreateExclusive),
                       ::testing::Values(TFileMode::OpenReadExclusive, TFileMode::OpenReadMeasured,
                                         TFileMode::CreateExclusive)));

TEST(FileStream, CreateEmptiesAnExistingFileAndMakesAMissingOne) {
    TTempDir Dir;
    WriteFile(Dir.Path("old"), "old contents");
    {
        TFileStream Old(Dir.Path("old"), TFileMode::CreateExclusive);
        EXPECT_EQ(Old.Size(), 0);
        TFileStream New(Dir.Path("new"), TFileMode::CreateExclusive);
        New.WriteBuffer("abc", 3);
        TFileStream Newer(Dir.Path("newer"), TFileMode::CreateNew);
        Newer.WriteBuffer("de", 2);
    }
    EXPECT_EQ(ReadFile(Dir.Path("old")), "");
    EXPECT_EQ(ReadFile(Dir.Path("new")), "abc");
    EXPECT_EQ(ReadFile(Dir.Path("newer")), "de");
}

// ---- Reading, seeking ----------------------------------------------------------------------

TEST(FileStream, ReadComesUpShortAtTheEndButReadBufferFails) {
    TTempDir Dir;
    WriteFile(Dir.Path("f"), "abcde");
    TFileStream In(Dir.Path("f"), TFileMode::OpenReadExclusive);
    EXPECT_EQ(In.Size(), 5);

    char Buf[16] = {};
    EXPECT_EQ(In.Seek(3), 3);
    EXPECT_EQ(In.Read(Buf, 10), 2);
    EXPECT_EQ(std::string(Buf, 2), "de");
    EXPECT_EQ(In.Read(Buf, 10), 0);

    In.Seek(0);
    In.ReadBuffer(Buf, 5);
    EXPECT_EQ(std::string(Buf, 5), "abcde");
    EXPECT_NO_THROW(In.ReadBuffer(Buf, 0));

    In.Seek(1);
    EXPECT_THROW_MSG(In.ReadBuffer(Buf, 5), rtl::EReadError, "Stream read error");
}

TEST(FileStream, SeekToANegativeOffsetFailsAndStaysPut) {
    TTempDir Dir;
    WriteFile(Dir.Path("f"), "abcde");
    TFileStream In(Dir.Path("f"), TFileMode::OpenReadExclusive);
    ASSERT_EQ(In.Seek(2), 2);
    EXPECT_EQ(In.Seek(-1), -1);
    EXPECT_EQ(In.Seek(INT32_MIN), -1);
    EXPECT_EQ(In.Position(), 2);
    char C = 0;
    In.ReadBuffer(&C, 1);
    EXPECT_EQ(C, 'c');
    // Past the end is a place like any other; only reading there comes up empty.
    EXPECT_EQ(In.Seek(100), 100);
    EXPECT_EQ(In.Read(&C, 1), 0);
}

// ---- Writing into a full disk ---------------------------------------------------------------

#ifndef _WIN32 // no file-size limit to fill the disk with (support/FileFaults.h)

// A write the file system reports lost only when the file is closed (NFS, a quota) is a write
// error, and the file is let go all the same: nothing stays held.
TEST(FileStream, AWriteLostAtCloseIsAWriteError) {
    TTempDir Dir;
    {
        TFileStream Out(Dir.Path("f"), TFileMode::CreateExclusive);
        Out.WriteBuffer("abc", 3);
        const TCloseFault Lost;
        EXPECT_THROW_MSG(Out.Close(), rtl::EWriteError, "Stream write error");
        EXPECT_NO_THROW(Out.Close()); // already let go: nothing left to report
    }
    EXPECT_TRUE(CanLockExclusive(Dir.Path("f")));
}

struct TWriteCase {
    std::int64_t Limit; // the most the file may hold
    bool Fails;
};

void PrintTo(const TWriteCase& Case, std::ostream* Out) {
    *Out << "limit " << Case.Limit;
}

class WriteBufferLimit : public ::testing::TestWithParam<TWriteCase> {};

// A write the disk cuts short gives back what it took: the file ends where it ended before,
// and the stream stands there, so the next write follows on without a gap.
TEST_P(WriteBufferLimit, AFailedWriteAppendsNothing) {
    const TWriteCase Case = GetParam();
    TTempDir Dir;
    const std::string Body(100, 'b');
    {
        TFileStream Out(Dir.Path("f"), TFileMode::CreateExclusive);
        Out.WriteBuffer("prefix", 6);
        {
            TFileSizeLimit Full(Case.Limit);
            if (Case.Fails) {
                EXPECT_THROW_MSG(Out.WriteBuffer(Body.data(), 100), rtl::EWriteError,
                                 "Stream write error");
            } else {
                EXPECT_NO_THROW(Out.WriteBuffer(Body.data(), 100));
            }
        }
        EXPECT_EQ(Out.Position(), Out.Size());
        Out.WriteBuffer("tail", 4);
    }
    EXPECT_EQ(ReadFile(Dir.Path("f")), "prefix" + (Case.Fails ? "" : Body) + "tail");
}

INSTANTIATE_TEST_SUITE_P(FileStream, WriteBufferLimit,
                         ::testing::Values(TWriteCase{6, true}, TWriteCase{7, true},
                                           TWriteCase{50, true}, TWriteCase{105, true},
                                           TWriteCase{106, false}));
#endif

} // namespace
} // namespace snftest
