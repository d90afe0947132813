// --test: each problem an archive can have, said on its own line with status 1; an archive
// snfjoin wrote from whole WAV files tests clean.
#include "SnfsplitRun.h"
#include "support/WaveBytes.h"

#include <filesystem>

namespace snftest {
namespace {

// 48 bytes: a 40-byte RIFF chunk, 8000 Hz 8-bit mono, 4 samples.
const std::string Good = Riff(Fmt() + Chunk("data", Samples(4)));

// One archive and all that `--test` must say about it. The rows below fill the fields by position,
// so a field added or moved here has to be added or moved in each of them.
struct TCheckCase {
    // Reaches the reader only through PrintTo: the suite is instantiated without a name generator,
    // so gtest numbers the tests from 0 and shows this name as the parameter's value.
    std::string Name;
    // The whole file, head included, and free to be malformed. A row given as a plain literal ends
    // at its first zero byte, so contents with zeros come from the helpers, which return strings
    // with a length.
    std::string Bytes;
    // In the order they are printed. The lines are not the summary's count: "not an SNF archive"
    // is a verdict, left out of it, and "and N more" stands for N problems. For TextFile, 1 for
    // the head, 13 entries said and 25,915 more make the 25,929 summed up.
    std::vector<std::string> Problems; // after "snfsplit: ARCHIVE: ", one a line
    // An entry that cannot be read counts as neither a sound nor "not a sound", so the kinds may
    // add up to less than the entries: TextFile has 25,928 entries, 3 of them unreadable, and
    // 25,925 not sounds. A row without sounds still says "0 sounds", while "not a sound" is left
    // out at zero. Numbers here have no thousands separators, unlike most in the problem lines.
    std::string Summary;               // after "ARCHIVE: "
    // 0 only for the row without problems; a single problem is enough for 1.
    int ExitStatus;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TCheckCase.
// Without it a failing case would be shown as a dump of the struct's raw bytes.
void PrintTo(const TCheckCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Holds no state of its own; it only ties the parameter type to the TEST_P below. Each row runs in
// a fresh instance.
class CheckTest : public testing::TestWithParam<TCheckCase> {};

// Runs the program once on the row's archive and compares everything it leaves behind: both
// streams whole, the status and the directory. The checks are all EXPECT, so one run shows every
// way in which a row is wrong.
TEST_P(CheckTest, SaysEachProblemAndSumsUp) {
    const TCheckCase& Case = GetParam();
    // A directory for this row alone, which is what lets the last check compare its full listing.
    const TTempDir Dir;
    // The program puts this path before each message and before the summary, so the expected texts
    // are built from the same string.
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, Case.Bytes);

    const TProgramRun Run = Snfsplit({"--test", Archive});

    // Stays empty for a row without problems, and the comparison then demands that stderr is
    // silent.
    std::string Err;
    for (const std::string& Line : Case.Problems)
        Err += "snfsplit: " + Archive + ": " + Line + "\n";
    // The whole text is compared, so a line too many, one missing or two swapped fail the row, not
    // just a wrong word.
    EXPECT_EQ(Run.Err, Err);
    EXPECT_EQ(Run.Out, Archive + ": " + Case.Summary + "\n");
    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
    // Unpacking would have made a directory "a.snf__" beside the archive; testing must not.
    EXPECT_EQ(ListDir(Dir.Path()), std::vector<std::string>{"a.snf"}); // wrote nothing
}

// The numbers follow from the layout: a head takes 2 bytes and 4 for each entry, and an entry ends
// where the next one starts, the last at the end of the file. In PastEndAndNegativeLength the head
// is 10 bytes and the file 18. Entry 1 runs from 10 to 30, 12 bytes past the end; entry 2 runs
// from 30 back to 18, a negative length. In GapAfterTable the table ends at 6 and the entry starts
// at 9, which leaves 3 bytes between.
INSTANTIATE_TEST_SUITE_P(
    Snfsplit, CheckTest,
    testing::Values(
        TCheckCase{"SoundsAndOpaqueBytes",
                   PackedArchive({Good, "text", Good}),
                   {},
                   "3 entries, 2 sounds, 1 not a sound, no problems",
                   0},
        TCheckCase{"Empty",
                   "",
                   {"the head needs 2 bytes for 0 entries; the archive holds 0 bytes"},
                   "0 entries, 0 sounds, 1 problem",
                   1},
        // One byte reads as a count of 3 and offsets of 0: what unpacks into three files.
        TCheckCase{"OneByte",
                   "\x03",
                   {"not an SNF archive: its head needs 14 bytes for 3 entries, the file holds 1 "
                    "byte",
                    "the head needs 14 bytes for 3 entries; the archive holds 1 byte",
                    "entry 1: starts at 0, inside the offset table (which ends at 14)",
                    "entry 2: starts at 0, inside the offset table (which ends at 14)",
                    "entry 3: starts at 0, inside the offset table (which ends at 14)"},
                   "3 entries, 0 sounds, 3 not sounds, 4 problems",
                   1},
        // Read as an archive, a line of text gives 25,928 entries: a few of each kind tell it.
        TCheckCase{"TextFile",
                   "Hello, world!\n",
                   {"not an SNF archive: its head needs 103,714 bytes for 25,928 entries, the "
                    "file holds 14 bytes",
                    "the head needs 103,714 bytes for 25928 entries; the archive holds 14 bytes",
                    "entry 1: cannot be read: its end lies 1,919,907,602 bytes past the end of "
                    "the archive",
                    "entry 2: cannot be read: negative length",
                    "entry 3: cannot be read: negative length",
                    "entry 4: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 5: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 6: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 7: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 8: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 9: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 10: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 11: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 12: starts at 0, inside the offset table (which ends at 103,714)",
                    "entry 13: starts at 0, inside the offset table (which ends at 103,714)",
                    "and 25,915 more: offset-in-table"},
                   "25928 entries, 0 sounds, 25925 not sounds, 25929 problems",
                   1},
        // A whole table, but 11 of its 12 entries start inside it.
        TCheckCase{"MostOffsetsInTheTable",
                   ArchiveBytes({50, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, ""),
                   {"not an SNF archive: 11 of its 12 entries start before the offset table ends "
                    "(at byte 50) or past the end of the file (50 bytes)",
                    "entry 1: cannot be read: negative length",
                    "entry 2: starts at 2, inside the offset table (which ends at 50)",
                    "entry 3: starts at 2, inside the offset table (which ends at 50)",
                    "entry 4: starts at 2, inside the offset table (which ends at 50)",
                    "entry 5: starts at 2, inside the offset table (which ends at 50)",
                    "entry 6: starts at 2, inside the offset table (which ends at 50)",
                    "entry 7: starts at 2, inside the offset table (which ends at 50)",
                    "entry 8: starts at 2, inside the offset table (which ends at 50)",
                    "entry 9: starts at 2, inside the offset table (which ends at 50)",
                    "entry 10: starts at 2, inside the offset table (which ends at 50)",
                    "entry 11: starts at 2, inside the offset table (which ends at 50)",
                    "and 1 more: offset-in-table"},
                   "12 entries, 0 sounds, 11 not sounds, 12 problems",
                   1},
        // Half the offsets astray is still an archive's table, damaged: each problem said.
        TCheckCase{"PastEndAndNegativeLength",
                   ArchiveBytes({10, 30}, "ABCDEFGH"),
                   {"entry 1: cannot be read: its end lies 12 bytes past the end of the archive",
                    "entry 2: cannot be read: negative length"},
                   "2 entries, 0 sounds, 2 problems",
                   1},
        TCheckCase{"NegativeStart",
                   ArchiveBytes({-2147483647 - 1}, ""),
                   {"entry 1: cannot be read: negative start"},
                   "1 entry, 0 sounds, 1 problem",
                   1},
        TCheckCase{"OffsetInTable",
                   ArchiveBytes({2, 10}, "ABCD"),
                   {"entry 1: starts at 2, inside the offset table (which ends at 10)"},
                   "2 entries, 0 sounds, 2 not sounds, 1 problem",
                   1},
        TCheckCase{"GapAfterTable",
                   ArchiveBytes({9}, "xyz" + Good),
                   {"3 bytes between the offset table and the first entry (a rebuild with "
                    "snfjoin would leave them out)"},
                   "1 entry, 1 sound, 1 problem",
                   1},
        // The end of the archive cut off inside the last clip's samples.
        TCheckCase{"CutOffInTheLastClip",
                   PackedArchive({Good, Good.substr(0, 46)}),
                   {"entry 2: the RIFF size says 48 bytes, the entry holds 46 (cut short by 2 "
                    "bytes)",
                    "entry 2: the data chunk says 4 bytes, the entry holds 2 of them"},
                   "2 entries, 2 sounds, 2 problems",
                   1},
        TCheckCase{"TrailingBytes",
                   PackedArchive({Good + std::string(3, '\0'), Good}),
                   {"entry 1: 3 bytes after the 48 bytes its RIFF size says"},
                   "2 entries, 2 sounds, 1 problem",
                   1},
        TCheckCase{"NoFmtNoData",
                   PackedArchive({Riff(Chunk("data", Samples(4))), Riff(Fmt())}),
                   {"entry 1: no fmt chunk", "entry 2: no data chunk"},
                   "2 entries, 2 sounds, 2 problems",
                   1},
        TCheckCase{"BadFmt",
                   PackedArchive({Riff(Chunk("fmt ", Le16(1) + Le16(1) + Le32(8000)) +
                                       Chunk("data", Samples(4))),
                                  Riff(Fmt(1, 0) + Chunk("data", Samples(4))),
                                  Riff(Fmt(1, 1, 0) + Chunk("data", Samples(4))),
                                  Riff(Fmt(1, 2, 8000, 16, -1, 3) + Chunk("data", Samples(6))),
                                  Riff("fmt " + Le32(100) + Fmt().substr(8))}),
                   {"entry 1: fmt chunk of 8 bytes, fewer than the 16 every format needs",
                    "entry 2: fmt chunk gives 0 channels",
                    "entry 3: fmt chunk gives a rate of 0 Hz",
                    "entry 4: fmt chunk gives a block of 3 bytes, not the 4 of its channels and "
                    "bits",
                    "entry 5: fmt chunk runs past the end", "entry 5: no data chunk"},
                   "5 entries, 5 sounds, 6 problems",
                   1},
        TCheckCase{"PartialBlock",
                   PackedArchive({Riff(Fmt(1, 2, 8000, 16) + Chunk("data", Samples(6)))}),
                   {"entry 1: the data chunk's 6 bytes end inside a block (2 of 4 bytes)"},
                   "1 entry, 1 sound, 1 problem",
                   1},
        // Written to a pipe: the sizes left unknown, said once; the samples are all there.
        TCheckCase{"StreamSizes",
                   PackedArchive({StreamedRiff(0xFFFFFFFF, Fmt(), 0xFFFFFFFF, Samples(4)),
                                  StreamedRiff(0x7FFFF024, Fmt(), 0x7FFFF000, Samples(4)),
                                  StreamedRiff(0, Fmt(), 0, Samples(4)),
                                  StreamedRiff(0, Fmt(), 4, Samples(4)), Good}),
                   {"entry 1: written as a stream, its sizes left unknown (the RIFF size is "
                    "0xffffffff, the data size 0xffffffff); its data really ends at the end of "
                    "the entry, 4 bytes after the data chunk's header",
                    "entry 2: written as a stream, its sizes left unknown (the RIFF size is "
                    "0x7ffff024, the data size 0x7ffff000); its data really ends at the end of "
                    "the entry, 4 bytes after the data chunk's header",
                    "entry 3: written as a stream, its sizes left unknown (the RIFF size is 0x0, "
                    "the data size 0x0); its data really ends at the end of the entry, 4 bytes "
                    "after the data chunk's header",
                    "entry 4: written as a stream, its sizes left unknown (the RIFF size is 0x0); "
                    "its data really ends at the end of the entry, 4 bytes after the data chunk's "
                    "header"},
                   "5 entries, 5 sounds, 4 problems",
                   1},
        // RF64 and Wave64 by their own sizes, whole or not.
        TCheckCase{"Rf64AndWave64",
                   PackedArchive(
                       {Rf64(Fmt(), Samples(4)),
                        Wave64(W64Chunk("fmt ", FmtBody()) + W64Chunk("data", Samples(4))),
                        Rf64(Fmt(), Samples(4), 0, 0), Rf64(Fmt(), Samples(4), 99, 6),
                        Wave64(W64Chunk("fmt ", FmtBody()) + W64Chunk("data", Samples(4)), 200)}),
                   {"entry 3: written as a stream, its sizes left unknown (the RF64 size is 0x0, "
                    "the data size 0x0); its data really ends at the end of the entry, 4 bytes "
                    "after the data chunk's header",
                    "entry 4: the RF64 size says 107 bytes, the entry holds 84 (cut short by 23 "
                    "bytes)",
                    "entry 4: the data chunk says 6 bytes, the entry holds 4 of them",
                    "entry 5: the Wave64 size says 200 bytes, the entry holds 112 (cut short by 88 "
                    "bytes)"},
                   "5 entries, 5 sounds, 4 problems",
                   1},
        // IMA ADPCM in blocks of 1017 frames: a count more than a block away from the 2,034
        // the two blocks hold is a slip.
        TCheckCase{"FactMismatch",
                   PackedArchive({Riff(Fmt(0x11, 1, 22050, 4, 11100, 512, Le16(2) + Le16(1017)) +
                                       Chunk("fact", Le32(1017)) + Chunk("data", Samples(1024))),
                                  Riff(Fmt(0x11, 1, 22050, 4, 11100, 512, Le16(2) + Le16(1017)) +
                                       Chunk("fact", Le32(1016)) + Chunk("data", Samples(1024)))}),
                   {"entry 2: the fact chunk says 1,016 frames, the data's blocks hold 2,034 "
                    "(1,017 a block): the blocks count"},
                   "2 entries, 2 sounds, 1 problem",
                   1},
        TCheckCase{"PartialBlockOfOneByte",
                   PackedArchive({Riff(Fmt(1, 2, 8000, 16) + Chunk("data", Samples(5)))}),
                   {"entry 1: the data chunk's 5 bytes end inside a block (1 of 4 bytes)"},
                   "1 entry, 1 sound, 1 problem",
                   1}));

// A file past 2 GiB, all of it a hole but the head: no offset reaches its end.
TEST(SnfsplitCheck, ArchiveOver2GiB) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("big.snf");
    // Just the head of an archive of no entries: 2 bytes, a count of 0.
    WriteRawArchive(Archive, ArchiveBytes({}, ""));
    // Growing a file this way fills it with zeros, and a file system with sparse files stores none
    // of them. The size is 2,147,483,648, one more than the largest signed 32-bit offset. The
    // shift is done in uintmax_t because the value does not fit a 32-bit int.
    std::filesystem::resize_file(FsPath(Archive), std::uintmax_t{1} << 31);

    const TProgramRun Run = Snfsplit({"-t", Archive});

    EXPECT_EQ(Run.ExitStatus, 1);
    // Two problems from one file. With no entry to start anywhere, all that follows the 2-byte
    // head counts as the gap: 2,147,483,648 - 2 = 2,147,483,646 bytes.
    EXPECT_EQ(Run.Err, "snfsplit: " + Archive +
                           ": 2,147,483,648 bytes, more than the 2 GiB that 32-bit offsets reach\n"
                           "snfsplit: " +
                           Archive +
                           ": 2,147,483,646 bytes between the offset table and the first entry "
                           "(a rebuild with snfjoin would leave them out)\n");
    // Reached even when a check above fails, since EXPECT does not return. Where holes are not
    // supported, the file really takes up 2 GiB.
    std::filesystem::remove(FsPath(Archive));
}

// -q: problems only; each archive on its own, a missing one said as unpacking says it.
TEST(SnfsplitCheck, QuietSaysOnlyProblemsOfEachArchive) {
    const TTempDir Dir;
    // The third name, none.snf, is never created.
    const std::string Clean = Dir.Path("clean.snf"), Cut = Dir.Path("cut.snf");
    WriteRawArchive(Clean, PackedArchive({Good}));
    // The archive's own table is whole; only its entry is cut. The RIFF header takes 12 of Good's
    // 48 bytes and the fmt chunk 24, so 40 bytes end after the name "data" and before its size.
    // That is why the chunk is reported as missing, not as cut short.
    WriteRawArchive(Cut, PackedArchive({Good.substr(0, 40)}));

    // The missing archive stands between the other two, so the run also shows that failing to open
    // one does not keep the next from being tested.
    const TProgramRun Run = Snfsplit({"-tq", Clean, Dir.Path("none.snf"), Cut});

    EXPECT_EQ(Run.ExitStatus, 1);
    // With -q the summary lines go too, for the damaged archive as well as for the clean one.
    EXPECT_EQ(Run.Out, "");
    // Nothing here names the clean archive. The missing one has its path twice, once as the prefix
    // of the line and once inside the message.
    EXPECT_EQ(Run.Err, "snfsplit: " + Dir.Path("none.snf") + ": Cannot open file " +
                           Dir.Path("none.snf") +
                           ": No such file or directory\n"
                           "snfsplit: " +
                           Cut +
                           ": entry 1: the RIFF size says 48 bytes, the entry holds 40 (cut short "
                           "by 8 bytes)\n"
                           "snfsplit: " +
                           Cut + ": entry 1: no data chunk\n");
    // The clean archive alone gives 0, so the 1 above came from the other two. This also takes the
    // options apart and in the other order.
    EXPECT_EQ(Snfsplit({"-q", "--test", Clean}).ExitStatus, 0);
}

// What snfjoin writes from whole WAV files, however their heads are laid out, tests clean.
TEST(SnfsplitCheck, WhatSnfjoinWritesTestsClean) {
    const TTempDir Dir;
    // Five sounds and one text, each sound with another head. The LIST body is 4 + 4 + 4 + 5 = 17
    // bytes, an odd size ahead of the data. In the ADPCM file, 513 bytes are two blocks of 256 and
    // one byte over. The two blocks hold 2 * 505 = 1,010 frames; the fact chunk says 1,000, less
    // than a block away, so it is no problem.
    const std::vector<std::string> Files = {
        Riff(Fmt() + Chunk("data", Samples(8000))),
        Riff(Fmt(1, 2, 44100, 16) +
             Chunk("LIST", "INFOISFT" + Le32(5) + std::string("snf\0\0", 5)) +
             Chunk("data", Samples(4 * 441))),
        Riff(Chunk("bext", Samples(602)) + Fmt(3, 1, 48000, 32) + Chunk("data", Samples(4 * 480))),
        // IMA ADPCM: its last block may be short, a fact chunk counts the samples.
        Riff(Fmt(0x11, 1, 22050, 4, 11100, 256, Le16(2) + Le16(505)) + Chunk("fact", Le32(1000)) +
             Chunk("data", Samples(513))),
        Riff(Fmt(1, 1, 8000, 8) + Chunk("data", Samples(3))), // an odd data chunk and its pad byte
        "not a sound at all\n",
    };
    // snfjoin takes the archive to write first, then the entries in their order.
    std::vector<std::string> Args = {Dir.Path("joined.snf")};
    for (std::size_t I = 0; I < Files.size(); ++I) {
        Args.push_back(Dir.Path(std::to_string(I + 1) + ".wav"));
        // Has to come straight after the push_back, as back() is the path just added.
        WriteFile(Args.back(), Files[I]);
    }
    const TProgramRun Join = RunProgram(SNFJOIN_PATH, Args);
    // Stops here on failure: without a joined archive the checks below would only report that it
    // is missing.
    ASSERT_EQ(Join.ExitStatus, 0) << Join.Err;

    const TProgramRun Run = Snfsplit({"--test", Dir.Path("joined.snf")});

    // Together with the summary this shows that a text entry is counted but is not a problem.
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(Run.Out,
              Dir.Path("joined.snf") + ": 6 entries, 5 sounds, 1 not a sound, no problems\n");
    EXPECT_EQ(Run.ExitStatus, 0);
}

} // namespace
} // namespace snftest
