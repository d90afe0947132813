// The far ends of the layout: archives past 2 GiB and the largest entry count.
#include "UnpackRun.h"
#include "rtl/FileStream.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "support/Wine.h"
#endif

namespace snftest {
namespace {

// The archive's size no longer fits 32 bits signed; the last entry must still run to the
// true end of the file. Written with a seek past the end, the file is sparse where the system
// allows (Linux, and Wine over it), so it costs no disk.
TEST(UnpackLimits, ArchivePastTwoGiBSplitsToTheTrueEnd) {
    constexpr std::int64_t TwoGiB = std::int64_t{1} << 31;
    constexpr std::int32_t First = static_cast<std::int32_t>(TwoGiB - 100);
    constexpr std::int64_t Size = TwoGiB + 4096;
    TTempDir Dir;
    const std::string Archive = Dir.Path("big.snf");
    std::string Tail(static_cast<std::size_t>(Size - First), '\0');
    for (std::size_t I = 0; I < Tail.size(); ++I)
        Tail[I] = static_cast<char>('a' + I % 26);
    const std::string Head = ArchiveBytes({First, First + 50}, "");
    {
        rtl::TFileStream Out(Archive, rtl::TFileMode::CreateExclusive);
        Out.WriteBuffer(Head.data(), static_cast<std::int64_t>(Head.size()));
        ASSERT_EQ(Out.Seek(First), First);
        Out.WriteBuffer(Tail.data(), static_cast<std::int64_t>(Tail.size()));
        ASSERT_EQ(Out.Size(), Size);
    }
    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Archive, Progress), "");
    EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(2, 2));
    EXPECT_EQ(ReadFile(Dir.Path("big.snf__/1.wav")), Tail.substr(0, 50));
    EXPECT_EQ(ReadFile(Dir.Path("big.snf__/2.wav")), Tail.substr(50));
}

// 65,535 entries: the loop must end after the last one, not wrap and start again. Empty
// entries keep the run quick; the last two hold a byte each to show they were copied.
TEST(UnpackLimits, LargestEntryCountEnds) {
#ifdef _WIN32
    // Wine reads the whole folder to look up each new name, so the 65,535th file costs as
    // much as all before it: hours in all. The loop is the same code that runs on Linux.
    if (RunningUnderWine())
        GTEST_SKIP() << "65,535 files in one folder are quadratic under Wine";
#endif
    constexpr std::size_t Count = 65535;
    const std::int32_t DataAt = HeadSize(Count);
    std::vector<std::int32_t> Offsets(Count, DataAt);
    Offsets[Count - 1] = DataAt + 1;
    TTempDir Dir;
    const std::string Archive = Dir.Path("many.snf");
    WriteArchive(Archive, Offsets, "YZ");

    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Archive, Progress), "");
    EXPECT_EQ(Progress.Log(), TRecordingProgress::RunLog(65535, 65535));
    const std::vector<std::string> Names = ListDir(Dir.Path("many.snf__"));
    EXPECT_EQ(Names, EntryNames(Count));
    EXPECT_EQ(ReadFile(Dir.Path("many.snf__/1.wav")), "");
    EXPECT_EQ(ReadFile(Dir.Path("many.snf__/65534.wav")), "Y");
    EXPECT_EQ(ReadFile(Dir.Path("many.snf__/65535.wav")), "Z");
}

// A path far past Windows' classic limit of 260 characters, written with "/" as tests write
// them: it unpacks, and a failure names it as it was given.
TEST(UnpackLimits, PathPastTheClassicWindowsLimit) {
    TTempDir Dir;
    std::string Folder = Dir.Path();
    for (const char Letter : {'a', 'b', 'c', 'd', 'e'}) {
        Folder += "/" + std::string(60, Letter);
        MakeDir(Folder);
    }
    const std::string Archive = Folder + "/long.snf";
    ASSERT_GT(Archive.size(), 300u);
    WriteRawArchive(Archive, PackedArchive({"one", "two"}));

    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Archive, Progress), "");
    EXPECT_EQ(ReadFile(Archive + "__/2.wav"), "two");
    EXPECT_EQ(UnpackError(Folder + "/missing.snf", Progress),
              "Cannot open file " + Folder + "/missing.snf");
}

} // namespace
} // namespace snftest
