// --list: the tables it prints, the entries it marks, and that it writes nothing.
#include "SnfsplitRun.h"
#include "support/WaveBytes.h"

namespace snftest {
namespace {

TEST(SnfsplitList, PrintsEachTableMarksFailingEntriesAndWritesNothing) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf"), Sound = Dir.Path("sound.snf");
    // 18 bytes: entry 1 reads 4 bytes, entry 2 is out of order, entry 3 lies past the end,
    // entry 4 starts at a stored 0x80000000, which reads as negative.
    WriteArchive(Archive, {18, 22, 20, -2147483647 - 1}, "");
    WriteRawArchive(Archive, ReadFile(Archive) + "ABCD");
    // One clip of 0.5 s at 8000 Hz, 8-bit mono: a 44-byte head and 4,000 bytes.
    const std::string Clip = "RIFF" + snftest::Le32(4036) + "WAVEfmt " + snftest::Le32(16) +
                             snftest::Le16(1) + snftest::Le16(1) + snftest::Le32(8000) +
                             snftest::Le32(8000) + snftest::Le16(1) + snftest::Le16(8) + "data" +
                             snftest::Le32(4000) + std::string(4000, '\x80');
    WriteRawArchive(Sound, PackedArchive({Clip}));

    const TProgramRun Run = Snfsplit({"--list", Archive, Sound});

    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(Run.Out, Archive +
                           ":\n"
                           "entry      offset      length  format\n"
                           "    1          18           4  * not a sound\n"
                           "    2          22          -2  * Stream read error (negative length)\n"
                           "    3          20 -2147483668  * Stream read error (negative length)\n"
                           "    4 -2147483648  2147483670  * Stream read error (negative start)\n"
                           "4 entries, 4 bytes, 0.00 s\n"
                           "\n" +
                           Sound +
                           ":\n"
                           "entry      offset      length  format\n"
                           "    1           6        4044  PCM 8000 Hz 8-bit mono 0.50 s\n"
                           "1 entry, 4044 bytes, 0.50 s\n");
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(ListDir(Dir.Path()), (std::vector<std::string>{"a.snf", "sound.snf"}));
}

// Clips of one second each whose heads today's writers make longer or stranger than the plain
// 44 bytes, and one whose length cannot be told: the total says it left that one out.
TEST(SnfsplitList, TellsEachLengthFromTheFramesAndCountsTheUntold) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    const std::string Broadcast =
        Riff(Chunk("bext", Samples(602)) + Chunk("iXML", "<BWFXML>" + std::string(480, ' ')) +
             Fmt() + Chunk("data", Samples(8000)));
    const std::string Aligned = Riff(Fmt() + Chunk("JUNK", std::string(4096 - 8 - 8 - 36, '\0')) +
                                     Chunk("data", Samples(8000)));
    const std::string ByteRateOne = Riff(Fmt(1, 1, 8000, 8, 1) + Chunk("data", Samples(8000)));
    const std::string Half = Riff(Fmt() + Chunk("data", Samples(4000)));
    // Its last chunk claims 40 bytes, 4 of them its own: the rest, the next entry's, would
    // read as that entry's data chunk.
    const std::string Cut = Riff(Fmt()) + "LIST" + Le32(40) + Samples(4);
    WriteRawArchive(Archive, PackedArchive({Broadcast, Aligned, ByteRateOne, Cut, Half}));

    const TProgramRun Run = Snfsplit({"--list", Archive});

    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(Run.Out, Archive + ":\n"
                                 "entry      offset      length  format\n"
                                 "    1          22        9150  PCM 8000 Hz 8-bit mono 1.00 s\n"
                                 "    2        9172       12096  PCM 8000 Hz 8-bit mono 1.00 s\n"
                                 "    3       21268        8044  PCM 8000 Hz 8-bit mono 1.00 s\n"
                                 "    4       29312          48  PCM 8000 Hz 8-bit mono\n"
                                 "    5       29360        4044  PCM 8000 Hz 8-bit mono 0.50 s\n"
                                 "5 entries, 33382 bytes, 3.50 s (1 without a duration)\n");
    EXPECT_EQ(Run.Err, "");
}

TEST(SnfsplitList, MissingArchive) {
    const TTempDir Dir;
    const TProgramRun Run = Snfsplit({"--list", Dir.Path("none.snf")});
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Run.Err, "snfsplit: " + Dir.Path("none.snf") + ": Cannot open file " +
                           Dir.Path("none.snf") + ": No such file or directory\n");
}

} // namespace
} // namespace snftest
