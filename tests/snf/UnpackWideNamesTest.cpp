// Windows only: an archive whose folder and name lie outside the ANSI code page unpacks, and
// its failures name it right. The names go to the system as UTF-16, never through the code page.
#include "UnpackRun.h"
#include "support/AnsiCodePage.h"
#include "support/RecordingProgress.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace snftest {
namespace {

const std::string Folder = "папка";
// Cyrillic with Greek and the Ukrainian "і" fits no ANSI code page but UTF-8: 1251 lacks the
// Greek, 1253 the Cyrillic, the East Asian double-byte pages the "і".
const std::string Name = "архів-αρχείο.snf";

TEST(UnpackWideNames, ArchiveInACyrillicFolderUnpacksBesideItself) {
    if (FitsAnsiCodePage(Folder + Name))
        GTEST_SKIP() << "a UTF-8 code page holds every name: narrow calls would do as well";
    TTempDir Dir;
    MakeDir(Dir.Path(Folder));
    const std::string Archive = Dir.Path(Folder + "/" + Name);
    WriteRawArchive(Archive, PackedArchive({"один", "", "три"}));

    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Archive, Progress), "");
    EXPECT_EQ(ListDir(Dir.Path(Folder)), (std::vector<std::string>{Name, Name + "__"}));
    EXPECT_EQ(ListDir(Archive + "__"), EntryNames(3));
    EXPECT_EQ(ReadFile(Archive + "__/1.wav"), "один");
    EXPECT_EQ(ReadFile(Archive + "__/3.wav"), "три");
}

TEST(UnpackWideNames, FailuresNameTheFileInUtf8) {
    TTempDir Dir;
    MakeDir(Dir.Path(Folder));
    const std::string Missing = Dir.Path(Folder + "/нет.snf");
    TRecordingProgress Progress;
    EXPECT_EQ(UnpackError(Missing, Progress), "Cannot open file " + Missing);

    // A file where the unpack folder goes: the entry's name in the message is whole too.
    const std::string Archive = Dir.Path(Folder + "/" + Name);
    WriteRawArchive(Archive, PackedArchive({"x"}));
    WriteFile(Archive + "__", "not a folder");
    EXPECT_EQ(UnpackError(Archive, Progress), "Cannot create file " + Archive + "__\\1.wav");
}

} // namespace
} // namespace snftest
