// Where a join writes: only a regular file is replaced, a symbolic link to one is written
// through (the file replaced in its own folder, the link kept), the replaced file's
// permissions and owner are kept, and anything else at the target is refused before anything
// is written. The temporary file fits beside any name the folder takes.
#include "JoinRun.h"
#include "rtl/Exception.h"
#include "snf/JoinArchive.h"
#include "support/FileFaults.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace snftest {
namespace {

const std::string Joined = PackedArchive({"first"});

struct TRefusedTarget {
    std::string Name;
    // Puts something that is no regular file at Target; ENotHere skips the row.
    std::function<void(const TTempDir& Dir, const std::string& Target)> Setup;
    std::vector<std::string> Left; // what the folder holds before and after, one.wav besides
};

void PrintTo(const TRefusedTarget& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::vector<TRefusedTarget> RefusedTargets() {
    std::vector<TRefusedTarget> Cases{
        {"Folder", [](const TTempDir&, const std::string& T) { MakeDir(T); }, {"t"}},
        {"DanglingLink",
         [](const TTempDir&, const std::string& T) { MakeSymlink("nowhere", T); },
         {"t"}},
        {"LinkToAFolder",
         [](const TTempDir& Dir, const std::string& T) {
             MakeDir(Dir.Path("sub"));
             MakeSymlink("sub", T);
         },
         {"sub", "t"}},
    };
#ifndef _WIN32
    Cases.push_back({"Fifo", [](const TTempDir&, const std::string& T) { MakeFifo(T); }, {"t"}});
    Cases.push_back({"LinkToAFifo",
                     [](const TTempDir& Dir, const std::string& T) {
                         MakeFifo(Dir.Path("fifo"));
                         MakeSymlink("fifo", T);
                     },
                     {"fifo", "t"}});
    // The null device's numbers, made here: never a system path.
    Cases.push_back({"CharacterDevice",
                     [](const TTempDir&, const std::string& T) {
                         if (::geteuid() != 0)
                             throw ENotHere("only root makes device nodes");
                         if (::mknod(T.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                             throw ENotHere("mknod refused");
                     },
                     {"t"}});
    Cases.push_back({"Socket",
                     [](const TTempDir&, const std::string& T) {
                         sockaddr_un Address{};
                         Address.sun_family = AF_UNIX;
                         if (T.size() >= sizeof Address.sun_path)
                             throw ENotHere("the folder's name is too long for a socket");
                         T.copy(Address.sun_path, T.size());
                         const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
                         const bool Bound = ::bind(Socket, reinterpret_cast<sockaddr*>(&Address),
                                                   sizeof Address) == 0;
                         ::close(Socket);
                         if (!Bound)
                             throw ENotHere("no socket here");
                     },
                     {"t"}});
#endif
    return Cases;
}

class JoinRefusedTarget : public testing::TestWithParam<TRefusedTarget> {};

TEST_P(JoinRefusedTarget, NothingIsWrittenAnywhere) {
    const TRefusedTarget& Case = GetParam();
    TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    try {
        Case.Setup(Dir, Dir.Path("t"));
    } catch (const ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
#ifndef _WIN32
    THangGuard Guard(20);
#endif
    TRecordingProgress Progress;
    EXPECT_EQ(JoinError(Dir.Path("t"), {Dir.Path("one.wav")}, true, Progress),
              "not a regular file");
    EXPECT_TRUE(Progress.Log().empty()) << "refused only after it began";
    std::vector<std::string> Left = Case.Left;
    Left.push_back("one.wav");
    std::sort(Left.begin(), Left.end());
    EXPECT_EQ(ListDir(Dir.Path()), Left);
    if (FileExists(Dir.Path("sub"))) {
        EXPECT_EQ(ListDir(Dir.Path("sub")), std::vector<std::string>{});
    }
    // Not replaced by a file: still a link, or still what it was.
    EXPECT_FALSE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(FsPath(Dir.Path("t")))));
    // Without -f anything there is simply taken.
    EXPECT_EQ(JoinError(Dir.Path("t"), {Dir.Path("one.wav")}, false, Progress),
              "exists (use -f to replace it)");
}

INSTANTIATE_TEST_SUITE_P(JoinArchive, JoinRefusedTarget, testing::ValuesIn(RefusedTargets()),
                         [](const auto& Info) { return Info.param.Name; });

// A link to a file in another folder: that file is replaced there, the link stays, and no
// temporary file is left in either folder.
TEST(JoinArchive, WritesThroughALinkAtTheTarget) {
    TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    MakeDir(Dir.Path("sub"));
    WriteFile(Dir.Path("sub/real.snf"), "old");
    try {
        MakeSymlink(NativePath("sub/real.snf"), Dir.Path("b.snf"));
    } catch (const ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
    TRecordingProgress Progress;
    EXPECT_EQ(JoinError(Dir.Path("b.snf"), {Dir.Path("one.wav")}, true, Progress), "");
    EXPECT_TRUE(std::filesystem::is_symlink(FsPath(Dir.Path("b.snf"))));
    EXPECT_EQ(std::filesystem::read_symlink(FsPath(Dir.Path("b.snf"))),
              FsPath(NativePath("sub/real.snf")));
    EXPECT_EQ(ReadFile(Dir.Path("sub/real.snf")), Joined);
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"b.snf", "one.wav", "sub"}));
    EXPECT_EQ(ListDir(Dir.Path("sub")), std::vector<std::string>{"real.snf"});
}

// The temporary file's name does not grow with the target's: a target name as long as the
// file system takes still works, new or replaced.
struct TLongName {
    std::string Name;
    std::string Target;
};

void PrintTo(const TLongName& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::string Cyrillic127() {
    std::string Name;
    for (int K = 0; K < 127; ++K)
        Name += "я"; // two bytes, one UTF-16 unit
    return Name;
}

class JoinLongTargetName : public testing::TestWithParam<TLongName> {};

TEST_P(JoinLongTargetName, NewAndReplaced) {
    TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    const std::string Target = Dir.Path(GetParam().Target);
    TRecordingProgress Progress;
    for (const bool Replace : {false, true}) {
        SCOPED_TRACE(Replace ? "replaced" : "new");
        EXPECT_EQ(JoinError(Target, {Dir.Path("one.wav")}, Replace, Progress), "");
        EXPECT_EQ(ReadFile(Target), Joined);
        std::vector<std::string> Left{GetParam().Target, "one.wav"};
        std::sort(Left.begin(), Left.end());
        EXPECT_EQ(ListDir(Dir.Path()), Left);
    }
}

INSTANTIATE_TEST_SUITE_P(JoinArchive, JoinLongTargetName,
                         testing::Values(TLongName{"Bytes255", std::string(251, 'a') + ".snf"},
                                         TLongName{"Cyrillic127", Cyrillic127()}),
                         [](const auto& Info) { return Info.param.Name; });

#ifdef _WIN32
// Windows replaces no read-only file by a move; the join does, as on POSIX, and the new
// archive is read-only in its turn. (Windows has no mode bits nor owners to hand on.)
TEST(JoinArchive, ReplacesAReadOnlyArchiveAndKeepsItReadOnly) {
    namespace fs = std::filesystem;
    TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    WriteFile(Dir.Path("b.snf"), "old");
    fs::permissions(FsPath(Dir.Path("b.snf")),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    TRecordingProgress Progress;
    EXPECT_EQ(JoinError(Dir.Path("b.snf"), {Dir.Path("one.wav")}, true, Progress), "");
    EXPECT_EQ(ReadFile(Dir.Path("b.snf")), Joined);
    EXPECT_EQ(fs::status(FsPath(Dir.Path("b.snf"))).permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"b.snf", "one.wav"}));
    // Writable again, so that the folder can be removed.
    fs::permissions(FsPath(Dir.Path("b.snf")), fs::perms::owner_write, fs::perm_options::add);
}

// The file's access list in the system's own notation; "" where it has none to show.
std::wstring AccessList(const std::string& Path) {
    PSECURITY_DESCRIPTOR Descriptor = nullptr;
    if (::GetNamedSecurityInfoW(FsPath(Path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, nullptr, nullptr, &Descriptor) != ERROR_SUCCESS)
        return L"";
    LPWSTR Text = nullptr;
    std::wstring Result;
    if (::ConvertSecurityDescriptorToStringSecurityDescriptorW(
            Descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &Text, nullptr))
        Result = Text;
    ::LocalFree(Text);
    ::LocalFree(Descriptor);
    return Result;
}

// The access list the owner gave the replaced archive (here: its own, inheriting nothing, and
// everyone may read) is the new one's too, as a replacing save keeps it.
TEST(JoinArchive, KeepsTheReplacedFilesAccessList) {
    TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    WriteFile(Dir.Path("b.snf"), "old");
    PSECURITY_DESCRIPTOR Wanted = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"D:P(A;;FA;;;OW)(A;;FR;;;WD)", SDDL_REVISION_1, &Wanted, nullptr));
    PACL Dacl = nullptr;
    BOOL Present = FALSE, Defaulted = FALSE;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(Wanted, &Present, &Dacl, &Defaulted));
    std::wstring Target = FsPath(Dir.Path("b.snf")).wstring();
    const DWORD Set =
        ::SetNamedSecurityInfoW(Target.data(), SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, Dacl, nullptr);
    ::LocalFree(Wanted);
    const std::wstring Before = AccessList(Dir.Path("b.snf"));
    if (Set != ERROR_SUCCESS || Before.find(L"D:P") != 0)
        GTEST_SKIP() << "this system keeps no access list of a file's own";

    TRecordingProgress Progress;
    ASSERT_EQ(JoinError(Dir.Path("b.snf"), {Dir.Path("one.wav")}, true, Progress), "");
    EXPECT_EQ(ReadFile(Dir.Path("b.snf")), Joined);
    EXPECT_EQ(AccessList(Dir.Path("b.snf")), Before);
}
#else
// Sets the process's umask for the life of the object.
class TUmask {
public:
    explicit TUmask(mode_t Mask) : FOld(::umask(Mask)) {}
    ~TUmask() { ::umask(FOld); }
    TUmask(const TUmask&) = delete;
    TUmask& operator=(const TUmask&) = delete;

private:
    mode_t FOld;
};

mode_t ModeOf(const std::string& Path) {
    struct stat St {};
    ::lstat(Path.c_str(), &St);
    return St.st_mode & 07777;
}

// A replaced archive keeps its own bits whatever the umask; a new one gets 0666 less the umask.
TEST(JoinArchive, KeepsTheReplacedFilesModeAndGivesANewOneTheUmasks) {
    TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    const TUmask Mask(027);
    TRecordingProgress Progress;
    ASSERT_EQ(JoinError(Dir.Path("new.snf"), {Dir.Path("one.wav")}, false, Progress), "");
    EXPECT_EQ(ModeOf(Dir.Path("new.snf")), 0640u);
    for (const mode_t Mode : {0600, 0644, 0755, 0444, 02775}) {
        SCOPED_TRACE(Mode);
        WriteFile(Dir.Path("b.snf"), "old");
        ASSERT_EQ(::chmod(Dir.Path("b.snf").c_str(), Mode), 0);
        ASSERT_EQ(JoinError(Dir.Path("b.snf"), {Dir.Path("one.wav")}, true, Progress), "");
        EXPECT_EQ(ModeOf(Dir.Path("b.snf")), Mode);
        EXPECT_EQ(ReadFile(Dir.Path("b.snf")), Joined);
        ::unlink(Dir.Path("b.snf").c_str());
    }
}

// Root may give the new file the old one's owner and group; others keep what they may.
TEST(JoinArchive, KeepsTheReplacedFilesOwnerWhereItMay) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file away";
    TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    WriteFile(Dir.Path("b.snf"), "old");
    ASSERT_EQ(::chown(Dir.Path("b.snf").c_str(), 1234, 5678), 0);
    ASSERT_EQ(::chmod(Dir.Path("b.snf").c_str(), 0640), 0);
    TRecordingProgress Progress;
    ASSERT_EQ(JoinError(Dir.Path("b.snf"), {Dir.Path("one.wav")}, true, Progress), "");
    struct stat St {};
    ASSERT_EQ(::stat(Dir.Path("b.snf").c_str(), &St), 0);
    EXPECT_EQ(St.st_uid, 1234u);
    EXPECT_EQ(St.st_gid, 5678u);
    EXPECT_EQ(St.st_mode & 07777, 0640u);
}

// What a command printed, or "" with Status non-zero.
std::string CommandOutput(const std::string& Command, int& Status) {
    std::string Output;
    FILE* Pipe = ::popen((Command + " 2>/dev/null").c_str(), "r");
    if (Pipe == nullptr) {
        Status = -1;
        return Output;
    }
    char Buffer[4096];
    for (std::size_t Got; (Got = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
        Output.append(Buffer, Got);
    Status = ::pclose(Pipe);
    return Status == 0 ? Output : std::string();
}

// What cp --preserve=all keeps, a replaced archive keeps too: an access list that lets one
// more user in, and the owner's extended attributes (as getfacl and getfattr show them).
TEST(JoinArchive, KeepsTheReplacedFilesAccessListAndAttributes) {
    TTempDir Dir;
    WriteFile(Dir.Path("one.wav"), "first");
    const std::string Archive = "'" + Dir.Path("b.snf") + "'";
    WriteFile(Dir.Path("b.snf"), "old");
    ASSERT_EQ(::chmod(Dir.Path("b.snf").c_str(), 0640), 0);
    int Status = 0;
    CommandOutput("setfacl -m u:nobody:r-- " + Archive + " && setfattr -n user.note -v kept " +
                      Archive,
                  Status);
    if (Status != 0)
        GTEST_SKIP() << "this file system takes no access list or attribute (or setfacl and "
                        "setfattr are missing: tools/deps.sh installs them)";
    const auto Carried = [&] {
        int Got = 0;
        return CommandOutput("getfacl -c " + Archive, Got) + "--\n" +
               CommandOutput("getfattr -d -m - " + Archive, Got);
    };
    const std::string Before = Carried();
    ASSERT_NE(Before.find("user:nobody:r--"), std::string::npos) << Before;
    ASSERT_NE(Before.find("user.note=\"kept\""), std::string::npos) << Before;

    TRecordingProgress Progress;
    ASSERT_EQ(JoinError(Dir.Path("b.snf"), {Dir.Path("one.wav")}, true, Progress), "");
    EXPECT_EQ(ReadFile(Dir.Path("b.snf")), Joined);
    EXPECT_EQ(Carried(), Before);
    EXPECT_EQ(ModeOf(Dir.Path("b.snf")), 0640u);
}
#endif

} // namespace
} // namespace snftest
