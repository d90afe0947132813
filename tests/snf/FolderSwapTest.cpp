// A folder swapped for a link to another folder while a run works in it: done by another user
// where we are root, as someone who shares the folder would do it, in one atomic rename once the
// run's first file is there. Nothing may be written to or read from the folder the link leads
// to: the run goes on in the folder it began in (Windows refuses the rename while we hold it).
#include "UnpackRun.h"
#include "rtl/Exception.h"
#include "snf/EntryFolder.h"
#include "snf/JoinArchive.h"
#include "snf/SalvageArchive.h"
#include "support/FileFaults.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace snftest {
namespace {

// What the other folder holds: files a run would write over, or read, once it went there.
const std::map<std::string, std::string> VictimFiles{
    {"1.wav", "victim 1"}, {"2.wav", "victim 2"}, {"3.wav", "victim 3"}, {"4.wav", "victim 4"}};

// Entries of as many bytes as the victim's files, so that a join reading those would not
// notice by their sizes; and clips, as a salvage finds them.
const std::vector<std::string> Entries{"entry 1!", "entry 2!", "entry 3!", "entry 4!"};
std::string Clip(char Fill) {
    return "RIFF" + Le32(16) + "WAVE" + std::string(12, Fill);
}
const std::vector<std::string> Clips{Clip('a'), Clip('b'), Clip('c'), Clip('d')};

// The swap from outside: Folder renamed away to Folder.moved and a link to Target put in its
// place by one more rename. Returns "" when done, else why it could not be.
std::string SwapForLink(const std::string& Folder, const std::string& Target) {
    const auto Swap = [Folder, Target] {
        std::error_code Error;
        std::filesystem::rename(FsPath(Folder), FsPath(Folder + ".moved"), Error);
        if (!Error)
            std::filesystem::create_directory_symlink(FsPath(Target), FsPath(Folder + ".link"),
                                                      Error);
        if (!Error)
            std::filesystem::rename(FsPath(Folder + ".link"), FsPath(Folder), Error);
        return Error ? "refused: " + Error.message() : std::string();
    };
#ifdef _WIN32
    return Swap();
#else
    return WithoutRoot(Swap);
#endif
}

// Calls AtFirst when the first entry is done: by then the archive being joined has begun.
class TSwapProgress : public TRecordingProgress {
public:
    explicit TSwapProgress(std::function<void()> AtFirst) : FAtFirst(std::move(AtFirst)) {}
    void SetPosition(int Value) override {
        TRecordingProgress::SetPosition(Value);
        if (Value == 1)
            FAtFirst();
    }

private:
    std::function<void()> FAtFirst;
};

using TSwap = std::function<void()>;

std::string Unpacked(const TTempDir& Dir, const std::string& Directory, const TSwap& Swap) {
    WriteRawArchive(Dir.Path("work/a.snf"), PackedArchive(Entries));
    snf::TUnpackOptions Options; // the window's rules otherwise
    Options.Directory = Directory.empty() ? "" : Dir.Path(Directory);
    Options.OnWritten = [&](const std::string&) { Swap(); };
    TRecordingProgress Progress;
    return UnpackError(Dir.Path("work/a.snf"), Options, Progress);
}

std::string Salvaged(const TTempDir& Dir, const TSwap& Swap) {
    WriteRawArchive(Dir.Path("work/a.snf"),
                    "junk" + Clips[0] + Clips[1] + "junk" + Clips[2] + Clips[3]);
    snf::TUnpackOptions Options;
    Options.OnWritten = [&](const std::string&) { Swap(); };
    TRecordingProgress Progress;
    snf::TSalvageRun Run;
    try {
        snf::SalvageArchive(Dir.Path("work/a.snf"), Options, Progress, Run);
    } catch (const rtl::Exception& E) {
        return E.what();
    }
    return "";
}

std::string Joined(const TTempDir& Dir, const TSwap& Swap) {
    MakeDir(Dir.Path("work/set"));
    for (std::size_t K = 0; K < Entries.size(); ++K)
        WriteFile(Dir.Path("work/set/" + std::to_string(K + 1) + ".wav"), Entries[K]);
    TSwapProgress Progress(Swap);
    try {
        snf::JoinArchive(Dir.Path("b.snf"), snf::NumberedEntryFiles(Dir.Path("work/set")), false,
                         Progress);
    } catch (const rtl::Exception& E) {
        return E.what();
    }
    return "";
}

void ExpectFiles(const std::string& Folder, const std::vector<std::string>& Bytes) {
    ASSERT_EQ(ListDir(Folder), EntryNames(Bytes.size()));
    for (std::size_t K = 0; K < Bytes.size(); ++K)
        EXPECT_EQ(ReadFile(Folder + "/" + std::to_string(K + 1) + ".wav"), Bytes[K]);
}

struct TSwapCase {
    std::string Name;
    std::function<std::string(const TTempDir& Dir, const TSwap& Swap)> Run;
    std::string Swapped; // the folder swapped, under the test's folder
    std::string Below;   // where the run's files go, below the folder swapped
    // What the run made, its files in Landed: the folder it began in, wherever that is now.
    std::function<void(const TTempDir& Dir, const std::string& Landed)> Check;
};

void PrintTo(const TSwapCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::vector<TSwapCase> SwapCases() {
    const auto EntriesIn = [](const TTempDir&, const std::string& Landed) {
        ExpectFiles(Landed, Entries);
    };
    return {
        {"Unpack", [](const TTempDir& Dir, const TSwap& Swap) { return Unpacked(Dir, "", Swap); },
         "work/a.snf__", "", EntriesIn},
        {"UnpackIntoAChosenFolder",
         [](const TTempDir& Dir, const TSwap& Swap) {
             MakeDir(Dir.Path("work/out"));
             return Unpacked(Dir, "work/out", Swap);
         },
         "work/out", "/a.snf__", EntriesIn},
        {"Salvage", Salvaged, "work/a.snf__", "",
         [](const TTempDir&, const std::string& Landed) { ExpectFiles(Landed, Clips); }},
        {"JoinAFolder", Joined, "work/set", "",
         [](const TTempDir& Dir, const std::string&) {
             EXPECT_EQ(ReadFile(Dir.Path("b.snf")), PackedArchive(Entries));
         }},
    };
}

class FolderSwap : public testing::TestWithParam<TSwapCase> {};

TEST_P(FolderSwap, NothingReachesTheFolderTheLinkLeadsTo) {
    const TSwapCase& Case = GetParam();
    TTempDir Dir;
    MakeDir(Dir.Path("work"));
    MakeDir(Dir.Path("victim"));
    for (const auto& [Name, Bytes] : VictimFiles)
        WriteFile(Dir.Path("victim/" + Name), Bytes);
#ifndef _WIN32
    // The other user may pass through ours and work in "work"; the victim is ours alone.
    ASSERT_EQ(::chmod(Dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(Dir.Path("victim").c_str(), 0700), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(Dir.Path("work").c_str(), 65534, 65534), 0);
    }
#endif
    std::string Swapped = "never";
    int Calls = 0;
    const TSwap Swap = [&] {
        if (Calls++ == 0)
            Swapped = SwapForLink(Dir.Path(Case.Swapped), Dir.Path("victim"));
    };

    EXPECT_EQ(Case.Run(Dir, Swap), "");
    ASSERT_NE(Swapped, "never") << "the run gave the test no moment to swap the folder";
#ifdef _WIN32
    EXPECT_NE(Swapped, "") << "the folder held was renamed all the same";
#else
    ASSERT_EQ(Swapped, "") << "the other user could not swap the folder";
#endif
    for (const auto& [Name, Bytes] : VictimFiles)
        EXPECT_EQ(ReadFile(Dir.Path("victim/" + Name)), Bytes) << Name;
    EXPECT_EQ(ListDir(Dir.Path("victim")).size(), VictimFiles.size());
    const std::string Began = Case.Swapped + (Swapped.empty() ? ".moved" : "");
    Case.Check(Dir, Dir.Path(Began + Case.Below));
}

INSTANTIATE_TEST_SUITE_P(Runs, FolderSwap, testing::ValuesIn(SwapCases()),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
} // namespace snftest
