// A stop request (Ctrl+C in snfsplit) at every point where the unpacker looks for one: the run
// ends with EInterrupted, never a read or write error; entries finished stay whole, the one
// being written is removed, and later ones are not touched.
#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "snf/UnpackArchive.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace snftest {
namespace {

constexpr std::size_t Piece = 61440;

class UnpackInterrupt : public testing::Test {
protected:
    void TearDown() override {
        rtl::RequestInterruptAtCheck(0);
        rtl::RequestInterrupt(0);
    }
};

TEST_F(UnpackInterrupt, RemovesTheEntryBeingWrittenWhereverTheStopLands) {
    // Short, empty and many-piece entries; the last one spans more than one kernel batch.
    const std::vector<std::string> Entries{std::string(3 * Piece + 5, 'a'), "",
                                           std::string(2 * Piece, 'c'), "d",
                                           std::string(33 * Piece + 7, 'e')};
    const int Count = static_cast<int>(Entries.size());
    TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, PackedArchive(Entries));

    bool Finished = false;
    for (int Check = 1; !Finished && Check < 1000; ++Check) {
        SCOPED_TRACE("stopped at check " + std::to_string(Check));
        // Left from an earlier run: a later entry must keep it, the cut one must not.
        MakeDir(Dir.Path("a.snf__"));
        for (int K = 1; K <= Count; ++K)
            WriteFile(Dir.Path("a.snf__/" + std::to_string(K) + ".wav"), "stale");

        TRecordingProgress Progress;
        rtl::RequestInterrupt(0);
        rtl::RequestInterruptAtCheck(Check);
        try {
            snf::UnpackArchive(Archive, Progress);
            Finished = true;
        } catch (const rtl::EInterrupted&) {
        } catch (const std::exception& E) {
            FAIL() << "not EInterrupted: " << E.what();
        }
        const int Done = Finished ? Count : static_cast<int>(Progress.Log().size()) - 2;
        EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(Count, Done));
        for (int K = 1; K <= Count; ++K) {
            const std::string Entry = Dir.Path("a.snf__/" + std::to_string(K) + ".wav");
            if (K <= Done)
                EXPECT_TRUE(ReadFile(Entry) == Entries[K - 1]) << K << ".wav is not whole";
            else if (K == Done + 1)
                EXPECT_FALSE(FileExists(Entry)) << K << ".wav was cut short and stays";
            else
                EXPECT_EQ(ReadFile(Entry), "stale") << K << ".wav";
        }
    }
    EXPECT_TRUE(Finished) << "the run never got to its end";
}

// The command line's run, with one worker and with many: wherever the stop lands, the entries
// before the first unfinished one are whole and told, and nothing from it on is left.
class UnpackInterruptWorkers : public testing::TestWithParam<unsigned> {
protected:
    void TearDown() override {
        rtl::RequestInterruptAtCheck(0);
        rtl::RequestInterrupt(0);
    }
};

TEST_P(UnpackInterruptWorkers, LeavesNothingFromTheFirstUnfinishedEntryOn) {
    std::vector<std::string> Entries{std::string(3 * Piece + 5, 'a'), "", "c",
                                     std::string(2 * Piece, 'd')};
    for (char Ch = 'e'; Ch < 'q'; ++Ch)
        Entries.push_back(std::string(static_cast<std::size_t>(Ch) * 100, Ch));
    const int Count = static_cast<int>(Entries.size());
    TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, PackedArchive(Entries));

    bool Finished = false;
    for (int Check = 1; !Finished && Check < 2000; ++Check) {
        SCOPED_TRACE("stopped at check " + std::to_string(Check));
        std::filesystem::remove_all(Dir.Path("a.snf__"));
        std::vector<std::string> Written;
        snf::TUnpackOptions Options;
        Options.Jobs = GetParam();
        Options.OnWritten = [&Written](const std::string& Name) { Written.push_back(Name); };
        Options.OnCutEntryRemoved = [](const std::string&) {};
        TRecordingProgress Progress;
        rtl::RequestInterrupt(0);
        rtl::RequestInterruptAtCheck(Check);
        try {
            snf::UnpackArchive(Archive, Options, Progress);
            Finished = true;
        } catch (const rtl::EInterrupted&) {
        } catch (const std::exception& E) {
            FAIL() << "not EInterrupted: " << E.what();
        }
        const int Done = Finished ? Count : static_cast<int>(Progress.Log().size()) - 2;
        EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(Count, Done));
        EXPECT_EQ(ListDir(Dir.Path("a.snf__")), EntryNames(static_cast<std::size_t>(Done)));
        ASSERT_EQ(Written.size(), static_cast<std::size_t>(Done));
        for (int K = 1; K <= Done; ++K) {
            const std::string Entry = Dir.Path("a.snf__/" + std::to_string(K) + ".wav");
            EXPECT_EQ(Written[static_cast<std::size_t>(K - 1)], NativePath(Entry));
            EXPECT_TRUE(ReadFile(Entry) == Entries[static_cast<std::size_t>(K - 1)])
                << K << ".wav is not whole";
        }
    }
    EXPECT_TRUE(Finished) << "the run never got to its end";
}

INSTANTIATE_TEST_SUITE_P(Unpack, UnpackInterruptWorkers, testing::Values(1U, 8U));

} // namespace
} // namespace snftest
