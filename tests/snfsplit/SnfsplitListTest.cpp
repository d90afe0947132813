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

// A file whose offsets mostly point past its end or into the table is said to be no archive,
// and its rows of each kind shown by example; the status is a listing's.
TEST(SnfsplitList, FileThatIsNoArchiveIsSaidSoAndShownByExample) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    // 24 entries, the table ending at 98, the file too: 11 of a byte each start past the end,
    // the 12th has a negative length, 11 start inside the table and the last at the end.
    std::vector<std::int32_t> Offsets;
    for (int K = 1; K <= 12; ++K)
        Offsets.push_back(999 + K);
    Offsets.resize(23, 2);
    Offsets.push_back(98);
    WriteArchive(Archive, Offsets, "");

    const TProgramRun Run = Snfsplit({"--list", Archive});

    std::string Rows;
    const auto Row = [&](int K, int Offset, int Length, const std::string& Words) {
        const std::string Number = std::to_string(K), At = std::to_string(Offset),
                          Bytes = std::to_string(Length);
        Rows += std::string(5 - Number.size(), ' ') + Number + std::string(12 - At.size(), ' ') +
                At + std::string(12 - Bytes.size(), ' ') + Bytes + "  " + Words + "\n";
    };
    for (int K = 1; K <= 10; ++K)
        Row(K, 999 + K, 1,
            "* Stream read error (its end lies " + std::to_string(902 + K) +
                " bytes past the end of the archive)");
    Row(12, 1011, -1009, "* Stream read error (negative length)");
    for (int K = 13; K <= 22; ++K)
        Row(K, 2, 0, "* not a sound");
    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(Run.Out, Archive + ":\n" + "entry      offset      length  format\n" + Rows +
                           "and 1 more: * Stream read error (past the end of the archive)\n"
                           "and 2 more: * not a sound\n"
                           "24 entries, 96 bytes, 0.00 s\n");
    EXPECT_EQ(Run.Err, "snfsplit: " + Archive +
                           ": not an SNF archive: 23 of its 24 entries start before the offset "
                           "table ends (at byte 98) or past the end of the file (98 bytes)\n");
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
