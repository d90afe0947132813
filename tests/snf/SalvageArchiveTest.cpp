// SalvageArchive stopped at every point where it looks for a stop request: the run ends with
// EInterrupted, the clips before stay whole, the one being written is removed, the later ones
// are not touched, and what the run says of itself tells which of these it was.
#include "snf/SalvageArchive.h"
#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace snftest {
namespace {

constexpr std::size_t Piece = 61440;

std::string Clip(std::size_t Size, char Fill) {
    return "RIFF" + Le32(static_cast<std::int32_t>(Size - 8)) + "WAVE" +
           std::string(Size - 12, Fill);
}

class SalvageInterrupt : public testing::Test {
protected:
    void TearDown() override {
        rtl::RequestInterruptAtCheck(0);
        rtl::RequestInterrupt(0);
    }
};

TEST_F(SalvageInterrupt, RemovesTheClipBeingWrittenWhereverTheStopLands) {
    // Garbage before, between and after; clips of one and of many pieces, one larger than the
    // scanner's buffer, so that the search and the copies both meet the stop.
    const std::vector<std::string> Clips{Clip(3 * Piece + 6, 'a'), Clip(12, 'b'),
                                         Clip(2 * Piece, 'c'), Clip(200, 'd')};
    const std::string Garbage(70000, 'R');
    const std::string Bytes =
        "head" + Clips[0] + Clips[1] + Garbage + Clips[2] + "x" + Clips[3] + Garbage;
    const std::size_t Count = Clips.size();
    TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, Bytes);
    snf::TUnpackOptions Options;
    Options.OnCutEntryRemoved = [](const std::string&) {};

    bool Finished = false;
    for (int Check = 1; !Finished && Check < 1000; ++Check) {
        SCOPED_TRACE("stopped at check " + std::to_string(Check));
        MakeDir(Dir.Path("a.snf__"));
        for (std::size_t K = 1; K <= Count; ++K)
            WriteFile(Dir.Path("a.snf__/" + std::to_string(K) + ".wav"), "stale");

        TRecordingProgress Progress;
        snf::TSalvageRun Run;
        rtl::RequestInterrupt(0);
        rtl::RequestInterruptAtCheck(Check);
        try {
            snf::SalvageArchive(Archive, Options, Progress, Run);
            Finished = true;
        } catch (const rtl::EInterrupted&) {
        } catch (const std::exception& E) {
            FAIL() << "not EInterrupted: " << E.what();
        }
        EXPECT_FALSE(Finished && Run.Writing);
        const std::size_t Whole = Run.Writing ? Run.Clips - 1 : Run.Clips;
        for (std::size_t K = 1; K <= Count; ++K) {
            const std::string Entry = Dir.Path("a.snf__/" + std::to_string(K) + ".wav");
            if (K <= Whole)
                EXPECT_TRUE(ReadFile(Entry) == Clips[K - 1]) << K << ".wav is not whole";
            else if (K == Run.Clips)
                EXPECT_FALSE(FileExists(Entry)) << K << ".wav was cut short and stays";
            else
                EXPECT_EQ(ReadFile(Entry), "stale") << K << ".wav";
        }
        if (Run.Clips != 0) {
            EXPECT_EQ(Run.ClipStart, static_cast<std::int64_t>(Bytes.find(Clips[Run.Clips - 1])));
        }
        EXPECT_EQ(Run.FileSize, static_cast<std::int64_t>(Bytes.size()));
        if (Finished) {
            EXPECT_EQ(Run.Clips, Count);
            EXPECT_EQ(Run.Done, Run.FileSize);
            EXPECT_EQ(Progress.Log().back(),
                      "Position=" + std::to_string((Bytes.size() + 1023) / 1024));
            EXPECT_EQ(Progress.Max(), static_cast<int>((Bytes.size() + 1023) / 1024));
        }
    }
    EXPECT_TRUE(Finished) << "the run never got to its end";
}

} // namespace
} // namespace snftest
