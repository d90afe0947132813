// Joining as the inverse of unpacking: what UnpackArchive splits, NumberedEntryFiles and
// JoinArchive put back byte for byte when the archive was canonical; the format's limits;
// which files of a folder are entries.
#include "snf/JoinArchive.h"
#include "rtl/Exception.h"
#include "snf/EntryFolder.h"
#include "snf/UnpackArchive.h"
#include "support/ExpectThrowMsg.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <random>

namespace snftest {
namespace {

// Every file the entry files stand for, in order.
std::vector<std::string> Names(const snf::TEntryFiles& Files) {
    std::vector<std::string> All;
    for (std::size_t K = 0; K < Files.Count(); ++K)
        All.push_back(Files.Name(K));
    return All;
}

// Unpacks Bytes as ArchiveName, joins the folder into a second archive beside it and returns
// that one's bytes; the progress must have moved as for any run of that many entries.
std::string RoundTrip(const std::string& ArchiveName, const std::string& Bytes, std::size_t Count) {
    TTempDir Dir;
    const std::string Archive = Dir.Path(ArchiveName);
    WriteRawArchive(Archive, Bytes);
    TRecordingProgress Ignored;
    snf::UnpackArchive(Archive, Ignored);
    const snf::TEntryFiles Files = snf::NumberedEntryFiles(Archive + "__");
    EXPECT_EQ(Files.Count(), Count);
    const std::string Joined = Dir.Path("joined.snf");
    TRecordingProgress Progress;
    snf::JoinArchive(Joined, Files, false, Progress);
    EXPECT_EQ(Progress.Log(),
              TRecordingProgress::RunLog(static_cast<int>(Count), static_cast<int>(Count)));
    EXPECT_EQ(ListDir(Dir.Path()),
              (std::vector<std::string>{ArchiveName, ArchiveName + "__", "joined.snf"}))
        << "a temporary file was left";
    return ReadFile(Joined);
}

// Entries of every size class: none, empty, a byte, a whole copy piece and more (the kernel
// copy), many.
TEST(JoinArchive, RandomCanonicalArchivesComeBackByteForByte) {
    std::mt19937 Random(20261215); // fixed: a failure is the same failure on every run
    for (int Round = 0; Round < 40; ++Round) {
        std::vector<std::string> Entries(Random() % 12);
        for (std::string& Entry : Entries) {
            const unsigned Kind = Random() % 8;
            const std::size_t Size = Kind == 0   ? 0
                                     : Kind == 7 ? 61440 + Random() % 70000
                                                 : Random() % 300;
            for (std::size_t I = 0; I < Size; ++I)
                Entry += static_cast<char>(Random());
        }
        SCOPED_TRACE("round " + std::to_string(Round) + ", " + std::to_string(Entries.size()) +
                     " entries");
        const std::string Bytes = PackedArchive(Entries);
        EXPECT_TRUE(RoundTrip("a.snf", Bytes, Entries.size()) == Bytes);
    }
}

// Small entries go out in batches: these fill several, and end one part-way through an entry.
TEST(JoinArchive, EntriesAcrossManyBatchesComeBackByteForByte) {
    std::vector<std::string> Entries;
    for (int K = 0; K < 150; ++K)
        Entries.push_back(std::string(30011 + K, static_cast<char>('a' + K % 26)));
    Entries.insert(Entries.begin() + 75, std::string(100000, 'L')); // between two batches
    const std::string Bytes = PackedArchive(Entries);
    EXPECT_TRUE(RoundTrip("a.snf", Bytes, Entries.size()) == Bytes);
}

TEST(JoinArchive, NonCanonicalArchiveComesBackCanonical) {
    // Two bytes of nobody's between the table and the first entry: they are not kept.
    const std::string Bytes = ArchiveBytes({HeadSize(2) + 2, HeadSize(2) + 5}, "--abcdef");
    EXPECT_TRUE(RoundTrip("a.snf", Bytes, 2) == PackedArchive({"abc", "def"}));
}

struct TLimitCase {
    std::string Name;
    std::vector<std::int64_t> Sizes;
    std::string Message; // "" when the format holds them
};

void PrintTo(const TLimitCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class JoinLimits : public testing::TestWithParam<TLimitCase> {};

TEST_P(JoinLimits, RefusedBeforeWriting) {
    const TLimitCase& Case = GetParam();
    if (!Case.Message.empty()) {
        EXPECT_THROW_MSG(snf::CanonicalOffsets(Case.Sizes), rtl::Exception, Case.Message);
        return;
    }
    const std::vector<std::int32_t> Offsets = snf::CanonicalOffsets(Case.Sizes);
    ASSERT_EQ(Offsets.size(), Case.Sizes.size());
    std::int64_t At = HeadSize(Case.Sizes.size());
    for (std::size_t K = 0; K < Offsets.size(); ++K) {
        EXPECT_EQ(Offsets[K], At) << "entry " << K + 1;
        At += Case.Sizes[K];
    }
}

constexpr std::int64_t MaxSize = 2147483647;

INSTANTIATE_TEST_SUITE_P(
    JoinArchive, JoinLimits,
    testing::Values(TLimitCase{"NoEntries", {}, ""}, TLimitCase{"EmptyEntries", {0, 0, 5, 0}, ""},
                    TLimitCase{"MostEntries", std::vector<std::int64_t>(65535, 1), ""},
                    TLimitCase{"OneEntryTooMany", std::vector<std::int64_t>(65536, 0),
                               "Too many entries for an archive: 65536 (at most 65535)"},
                    TLimitCase{"LargestArchive", {MaxSize - 10 - 100, 100}, ""},
                    TLimitCase{"OneByteTooBig",
                               {MaxSize - 10 - 100, 101},
                               "Too big for an archive: 2147483648 bytes (at most 2147483647)"},
                    TLimitCase{"LastEntryStartsAtTheLimit", {MaxSize - 10, 0}, ""},
                    TLimitCase{"HugeFiles",
                               {std::int64_t{1} << 40, std::int64_t{1} << 40},
                               "Too big for an archive: 2199023255562 bytes (at most 2147483647)"}),
    [](const auto& Info) { return Info.param.Name; });

struct TFolderCase {
    std::string Name;
    std::vector<std::string> Files;   // made in the folder, empty
    std::vector<std::string> Entries; // what NumberedEntryFiles lists, in order
    std::string Missing;              // the name a gap fails on; "" for none
};

void PrintTo(const TFolderCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class JoinFolder : public testing::TestWithParam<TFolderCase> {};

TEST_P(JoinFolder, ListsTheNumberedEntriesInOrder) {
    const TFolderCase& Case = GetParam();
    TTempDir Dir;
    const std::string Folder = Dir.Path("a.snf__");
    MakeDir(Folder);
    for (const std::string& Name : Case.Files)
        WriteFile(Folder + NativePath("/" + Name), "");
    if (!Case.Missing.empty()) {
        EXPECT_THROW_MSG(snf::NumberedEntryFiles(Folder), rtl::EFileError,
                         "Missing file " + Folder + NativePath("/" + Case.Missing));
        return;
    }
    std::vector<std::string> Expected;
    for (const std::string& Name : Case.Entries)
        Expected.push_back(Folder + NativePath("/" + Name));
    EXPECT_EQ(Names(snf::NumberedEntryFiles(Folder)), Expected);
}

INSTANTIATE_TEST_SUITE_P(
    JoinArchive, JoinFolder,
    testing::Values(TFolderCase{"Empty", {}, {}, ""},
                    TFolderCase{"NumericNotTextOrder",
                                {"10.wav", "2.wav", "1.wav", "3.wav", "4.wav", "5.wav", "6.wav",
                                 "7.wav", "8.wav", "9.wav"},
                                {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav", "7.wav",
                                 "8.wav", "9.wav", "10.wav"},
                                ""},
                    TFolderCase{"OthersIgnored",
                                {"1.wav", "0.wav", "01.wav", "2.wav.bak", "x.wav", ".wav",
                                 "notes.txt", "-3.wav", "2.wav"},
                                {"1.wav", "2.wav"},
                                ""},
                    TFolderCase{"Gap", {"1.wav", "2.wav", "3.wav", "5.wav", "7.wav"}, {}, "4.wav"},
                    TFolderCase{"NoFirst", {"2.wav"}, {}, "1.wav"},
                    TFolderCase{"FarBeyond", {"1.wav", "99999999999.wav"}, {}, "2.wav"}),
    [](const auto& Info) { return Info.param.Name; });

TEST(JoinArchive, FolderThatCannotBeListed) {
    TTempDir Dir;
    EXPECT_THROW_MSG(snf::NumberedEntryFiles(Dir.Path("nosuch")), rtl::EFOpenError,
                     "Cannot open file " + Dir.Path("nosuch"));
}

} // namespace
} // namespace snftest
