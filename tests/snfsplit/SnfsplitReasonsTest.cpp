// Why a file failed, as snfsplit tells it: the stored words, then the system's reason the GNU
// way. The words a script matches on are the same on every system for the common causes.
#include "SnfsplitRun.h"
#include "support/FileFaults.h"

#include <functional>
#include <memory>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace snftest {
namespace {

// How the run is made: most causes are the same for anyone; some need a child of their own.
enum class TWhere {
    Here,
#ifndef _WIN32
    WithoutRoot,   // a user root's power over files does not cover (support/FileFaults.h)
    ReadOnlyOut,   // with %/out read-only
    SmallDiskOut,  // with %/out a file system of 64 KiB
    FileSizeLimit, // no file may grow past 1,000 bytes, as when the disk is full
#endif
};

struct TReasonCase {
    std::string Name;
    // Prepares the test's folder; what it returns (a lock) is held during the run.
    std::function<std::unique_ptr<THeldLock>(const TTempDir& Dir)> Setup;
    std::vector<std::string> Args; // "%" stands for the test's folder
    int ExitStatus;
    std::string Err; // all of stderr, "%" likewise
    TWhere Where = TWhere::Here;
};

void PrintTo(const TReasonCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Text with "%" as the test's folder and "/" as the system's separator.
std::string InDir(const std::string& Text, const TTempDir& Dir) {
    std::string Out;
    for (const char C : Text)
        Out += C == '%' ? Dir.Path() : std::string(1, C);
    return NativePath(Out);
}

std::unique_ptr<THeldLock> Nothing(const TTempDir&) {
    return nullptr;
}

// An archive of two small entries, "ab" and "cd".
std::unique_ptr<THeldLock> Archive(const TTempDir& Dir) {
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"ab", "cd"}));
    return nullptr;
}

const std::string TryHelp = "Try 'snfsplit --help' for more information.\n";

std::vector<TReasonCase> ReasonCases() {
    std::vector<TReasonCase> Cases{
        {"Missing",
         Nothing,
         {"%/a.snf"},
         1,
         "snfsplit: %/a.snf: Cannot open file %/a.snf: No such file or directory\n"},
        {"AFolder",
         [](const TTempDir& Dir) {
             MakeDir(Dir.Path("a.snf"));
             return nullptr;
         },
         {"%/a.snf"},
         1,
         "snfsplit: %/a.snf: Cannot open file %/a.snf: Is a directory\n"},
        {"HeldByAnotherProgram",
         [](const TTempDir& Dir) {
             Archive(Dir);
             return std::make_unique<THeldLock>(Dir.Path("a.snf"));
         },
         {"%/a.snf"},
         1,
         "snfsplit: %/a.snf: Cannot open file %/a.snf: held by another program\n"},
        {"NameTooLong",
         Nothing,
         {"%/" + std::string(300, 'n')},
         1,
         "snfsplit: %/" + std::string(300, 'n') + ": Cannot open file %/" + std::string(300, 'n') +
             ": File name too long\n"},
        // Shown, not left as nothing between two colons.
        {"EmptyName",
         Nothing,
         {""},
         1,
         "snfsplit: '': Cannot open file '': No such file or directory\n"},
        {"EntryFileIsAFolder",
         [](const TTempDir& Dir) {
             Archive(Dir);
             MakeDir(Dir.Path("a.snf__"));
             MakeDir(Dir.Path("a.snf__/1.wav"));
             return nullptr;
         },
         {"%/a.snf"},
         1,
         "snfsplit: %/a.snf: Cannot create file %/a.snf__/1.wav: Is a directory\n"},
        {"EntryFileHeld",
         [](const TTempDir& Dir) {
             Archive(Dir);
             MakeDir(Dir.Path("a.snf__"));
             return std::make_unique<THeldLock>(Dir.Path("a.snf__/2.wav"));
         },
         {"%/a.snf"},
         1,
         "snfsplit: %/a.snf: Cannot create file %/a.snf__/2.wav: held by another program\n"},
        // An entry that cannot be read names itself and why: the head alone tells it.
        {"EntryOfNegativeLength",
         [](const TTempDir& Dir) {
             WriteArchive(Dir.Path("a.snf"), {14, 16, 12}, "abcd");
             return nullptr;
         },
         {"%/a.snf"},
         1,
         "snfsplit: %/a.snf: entry 2: Stream read error (negative length); %/a.snf__/2.wav "
         "removed, as it was cut short\n"},
        // Entry 1 then ends at a negative offset: -e takes entry 2 alone.
        {"EntryOfNegativeStart",
         [](const TTempDir& Dir) {
             WriteArchive(Dir.Path("a.snf"), {10, INT32_MIN}, "abcd");
             return nullptr;
         },
         {"-e", "2", "%/a.snf"},
         1,
         "snfsplit: %/a.snf: entry 2: Stream read error (negative start); %/a.snf__/2.wav "
         "removed, as it was cut short\n"},
        {"EntryPastTheEnd",
         [](const TTempDir& Dir) {
             WriteArchive(Dir.Path("a.snf"), {14, 16, 18 + 4096}, "abcd");
             return nullptr;
         },
         {"%/a.snf"},
         1,
         "snfsplit: %/a.snf: entry 2: Stream read error (its end lies 4,096 bytes past the end "
         "of the archive); %/a.snf__/2.wav removed, as it was cut short\n"},
        // The same when the bytes go to stdout.
        {"EntryPastTheEndToStdout",
         [](const TTempDir& Dir) {
             WriteArchive(Dir.Path("a.snf"), {10, 10 + 1234567}, "abcd");
             return nullptr;
         },
         {"-O", "%/a.snf"},
         1,
         "snfsplit: %/a.snf: entry 1: Stream read error (its end lies 1,234,563 bytes past the "
         "end of the archive)\n"},
        {"DirectoryIsAFile",
         [](const TTempDir& Dir) {
             Archive(Dir);
             WriteFile(Dir.Path("afile"), "a file");
             return nullptr;
         },
         {"-C", "%/afile", "%/a.snf"},
         2,
         "snfsplit: %/afile: not a folder\n" + TryHelp},
        {"DirectoryEmpty",
         Archive,
         {"-C", "", "%/a.snf"},
         2,
         "snfsplit: '': no such folder\n" + TryHelp},
    };
#ifndef _WIN32
    Cases.push_back({"NoPermission",
                     [](const TTempDir& Dir) {
                         Archive(Dir);
                         ::chmod(Dir.Path("a.snf").c_str(), 0);
                         ::chmod(Dir.Path().c_str(), 0755); // the file alone refuses
                         return nullptr;
                     },
                     {"%/a.snf"},
                     1,
                     "snfsplit: %/a.snf: Cannot open file %/a.snf: Permission denied\n",
                     TWhere::WithoutRoot});
    // A folder the user may not write to, where the unpack folder would go: the reason is the
    // one the folder could not be made for, not that its first file found no folder.
    const auto ClosedOut = [](std::string Bytes) {
        return [Bytes](const TTempDir& Dir) {
            WriteRawArchive(Dir.Path("a.snf"), Bytes);
            MakeDir(Dir.Path("out"));
            ::chmod(Dir.Path().c_str(), 0755);
            ::chmod(Dir.Path("out").c_str(), 0555);
            return nullptr;
        };
    };
    const std::string Clip = "RIFF" + Le32(6) + "WAVEab";
    Cases.push_back({"FolderNotPermitted",
                     ClosedOut(PackedArchive({"ab", "cd"})),
                     {"-C", "%/out", "%/a.snf"},
                     1,
                     "snfsplit: %/a.snf: Cannot create file %/out/a.snf__/1.wav: Permission "
                     "denied\n",
                     TWhere::WithoutRoot});
    Cases.push_back({"SalvageFolderNotPermitted",
                     ClosedOut("junk" + Clip),
                     {"--salvage", "-C", "%/out", "%/a.snf"},
                     1,
                     "snfsplit: %/a.snf: Cannot create file %/out/a.snf__/1.wav: "
                     "Permission denied\n",
                     TWhere::WithoutRoot});
    Cases.push_back({"FolderOnAReadOnlyFileSystem",
                     [](const TTempDir& Dir) {
                         Archive(Dir);
                         MakeDir(Dir.Path("out"));
                         return nullptr;
                     },
                     {"-C", "%/out", "%/a.snf"},
                     1,
                     "snfsplit: %/a.snf: Cannot create file %/out/a.snf__/1.wav: Read-only file "
                     "system\n",
                     TWhere::ReadOnlyOut});
    const auto ArchiveAndOut = [](const TTempDir& Dir) {
        Archive(Dir);
        MakeDir(Dir.Path("out"));
        MakeDir(Dir.Path("out/a.snf__"));
        return nullptr;
    };
    Cases.push_back({"ReadOnlyFileSystem",
                     ArchiveAndOut,
                     {"-C", "%/out", "%/a.snf"},
                     1,
                     "snfsplit: %/a.snf: Cannot create file %/out/a.snf__/1.wav: Read-only file "
                     "system\n",
                     TWhere::ReadOnlyOut});
    const auto BigEntry = [](const TTempDir& Dir) {
        WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"small", std::string(1 << 20, 'b')}));
        MakeDir(Dir.Path("out"));
        return nullptr;
    };
    Cases.push_back({"DiskFull",
                     BigEntry,
                     {"-C", "%/out", "%/a.snf"},
                     1,
                     "snfsplit: %/a.snf: entry 2: Stream write error (No space left on device); "
                     "%/out/a.snf__/2.wav removed, as it was cut short\n",
                     TWhere::SmallDiskOut});
    Cases.push_back({"FileTooLarge",
                     BigEntry,
                     {"-C", "%/out", "%/a.snf"},
                     1,
                     "snfsplit: %/a.snf: entry 2: Stream write error (File too large); "
                     "%/out/a.snf__/2.wav removed, as it was cut short\n",
                     TWhere::FileSizeLimit});
#endif
    return Cases;
}

class ReasonTest : public testing::TestWithParam<TReasonCase> {};

TEST_P(ReasonTest, ShowsTheWordsAndTheReason) {
    const TReasonCase& Case = GetParam();
    const TTempDir Dir;
    const std::unique_ptr<THeldLock> Lock = Case.Setup(Dir);
    std::vector<std::string> Args;
    for (const std::string& Arg : Case.Args)
        Args.push_back(InDir(Arg, Dir));

    TProgramRun Run;
#ifndef _WIN32
    // A child reports the run as its status, a blank and stderr.
    const auto InChild = [&] {
        const TProgramRun Child = Snfsplit(Args);
        return std::to_string(Child.ExitStatus) + " " + Child.Err;
    };
    std::string Said;
    try {
        switch (Case.Where) {
        case TWhere::Here:
            break;
        case TWhere::WithoutRoot:
            Said = WithoutRoot(InChild);
            break;
        case TWhere::ReadOnlyOut:
            Said = WithReadOnlyFolder(Dir.Path("out"), InChild);
            break;
        case TWhere::SmallDiskOut:
            Said = WithSmallDisk(Dir.Path("out"), 64 << 10, InChild);
            break;
        case TWhere::FileSizeLimit: {
            const TFileSizeLimit Full(1000);
            Run = Snfsplit(Args);
            break;
        }
        }
    } catch (const ENotHere& E) {
        GTEST_SKIP() << E.what();
    }
    if (!Said.empty()) {
        const std::size_t Blank = Said.find(' ');
        Run.ExitStatus = std::stoi(Said.substr(0, Blank));
        Run.Err = Said.substr(Blank + 1);
    } else if (Case.Where == TWhere::Here) {
        Run = Snfsplit(Args);
    }
#else
    Run = Snfsplit(Args);
#endif
    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
    EXPECT_EQ(Run.Err, InDir(Case.Err, Dir));
}

INSTANTIATE_TEST_SUITE_P(Snfsplit, ReasonTest, testing::ValuesIn(ReasonCases()),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
} // namespace snftest
