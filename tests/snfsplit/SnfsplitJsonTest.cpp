// --json: --list, --test and --list --salvage as one line of JSON per archive, exactly; names
// that are not UTF-8 kept, an archive that cannot be read still given its line, nothing but JSON
// on stdout.
#include "SnfsplitRun.h"
#include "support/WaveBytes.h"

namespace snftest {
namespace {

// 48 bytes: 8000 Hz 8-bit mono, 4 frames.
const std::string Good = Riff(Fmt() + Chunk("data", Samples(4)));

// A path as a JSON string: Windows' backslashes escaped.
std::string Quoted(const std::string& Path) {
    std::string Out = "\"";
    for (const char C : Path)
        Out += C == '\\' ? std::string("\\\\") : std::string(1, C);
    return Out + "\"";
}

// Good as entry 1 at Offset.
std::string GoodJson(int Offset) {
    return R"j({"entry":1,"offset":)j" + std::to_string(Offset) +
           R"j(,"length":48,"readable":true,"why":null,"sound":{"format":"PCM","format_tag":1,)j"
           R"j("rate":8000,"channels":1,"bits":8,"frames":4,"seconds":0.0005}})j";
}

// A sound, opaque bytes, an entry past the end and one of negative length; then an archive
// that is not there: each gets its line, the missing one with the message said on stderr.
TEST(SnfsplitJson, ListGivesEachArchiveALine) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf"), Missing = Dir.Path("none.snf");
    WriteArchive(Archive, {14, 62, 70}, Good + "text");

    const TProgramRun Run = Snfsplit({"--list", "--json", Archive, Missing});

    const std::string Message = "Cannot open file " + Missing + ": No such file or directory";
    EXPECT_EQ(
        Run.Out,
        R"j({"schema":1,"archive":)j" + Quoted(Archive) +
            R"j(,"size":66,"entry_count":3,"entries":[)j" + GoodJson(14) +
            R"j(,{"entry":2,"offset":62,"length":8,"readable":false,)j"
            R"j("why":"its end lies 4 bytes past the end of the archive","sound":null},)j"
            R"j({"entry":3,"offset":70,"length":-4,"readable":false,"why":"negative length",)j"
            R"j("sound":null}],"error":null})j"
            "\n"
            R"j({"schema":1,"archive":)j" +
            Quoted(Missing) + R"j(,"error":)j" + Quoted(Message) + "}\n");
    EXPECT_EQ(Run.Err, "snfsplit: " + Missing + ": " + Message + "\n");
    EXPECT_EQ(Run.ExitStatus, 1);
}

// Sound details a script needs beyond the words: the extensible form's real tag, a count of
// frames from a fact chunk, no frames where only a byte rate tells the length, no bits where
// the format gives none.
TEST(SnfsplitJson, ListGivesTheSoundsFields) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    const std::string Extensible =
        Riff(Fmt(0xFFFE, 2, 48000, 16, -1, -1, Le16(22) + Le16(16) + Le32(3) + Le16(1)) +
             Chunk("data", Samples(8)));
    const std::string Adpcm = Riff(Fmt(0x11, 1, 22050, 4, 11100, 256, Le16(2) + Le16(505)) +
                                   Chunk("fact", Le32(1010)) + Chunk("data", Samples(512)));
    const std::string Mp3 = Riff(Fmt(0x55, 1, 8000, 0, 1000, 1) + Chunk("data", Samples(500)));
    // GSM 6.10 in the extensible form, its 320 frames a block where the valid bits go.
    const std::string Gsm = Riff(Fmt(0xFFFE, 1, 8000, 0, 1625, 65, ExtensibleTail(320, 4, 0x31)) +
                                 Chunk("data", Samples(130)));
    WriteRawArchive(Archive, PackedArchive({Extensible, Adpcm, Mp3, Gsm}));

    const TProgramRun Run = Snfsplit({"-l", "--json", Archive});

    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    const auto Sound = [&](const std::string& Fields) { return R"j("sound":{)j" + Fields + "}}"; };
    EXPECT_NE(Run.Out.find(Sound(R"j("format":"PCM","format_tag":1,"rate":48000,"channels":2,)j"
                                 R"j("bits":16,"frames":2,"seconds":4.1666666666666665e-05)j")),
              std::string::npos)
        << Run.Out;
    EXPECT_NE(Run.Out.find(Sound(R"j("format":"IMA ADPCM","format_tag":17,"rate":22050,)j"
                                 R"j("channels":1,"bits":4,"frames":1010,)j"
                                 R"j("seconds":0.04580498866213152)j")),
              std::string::npos)
        << Run.Out;
    EXPECT_NE(Run.Out.find(Sound(R"j("format":"MPEG Layer 3","format_tag":85,"rate":8000,)j"
                                 R"j("channels":1,"bits":null,"frames":null,"seconds":0.5)j")),
              std::string::npos)
        << Run.Out;
    EXPECT_NE(Run.Out.find(Sound(R"j("format":"GSM 6.10","format_tag":49,"rate":8000,)j"
                                 R"j("channels":1,"bits":null,"frames":640,"seconds":0.08)j")),
              std::string::npos)
        << Run.Out;
}

// The problems as codes and words, the archive's own with a null entry, none of them on
// stderr; the status as without --json.
TEST(SnfsplitJson, TestGivesTheProblemsAsCodes) {
    const TTempDir Dir;
    const std::string Damaged = Dir.Path("damaged.snf"), Clean = Dir.Path("clean.snf");
    WriteArchive(Damaged, {9}, "xyz" + Good.substr(0, 46));
    WriteRawArchive(Clean, PackedArchive({Good}));

    const TProgramRun Run = Snfsplit({"--test", "--json", Damaged});

    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(
        Run.Out,
        R"j({"schema":1,"archive":)j" + Quoted(Damaged) +
            R"j(,"size":55,"entry_count":1,"entries":[{"entry":1,"offset":9,"length":46,)j"
            R"j("readable":true,"why":null,"sound":{"format":"PCM","format_tag":1,"rate":8000,)j"
            R"j("channels":1,"bits":8,"frames":2,"seconds":0.00025}}],"sounds":1,"not_sounds":0,)j"
            R"j("problems":[{"entry":null,"code":"gap-after-table","words":"3 bytes between the )j"
            R"j(offset table and the first entry (a rebuild with snfjoin would leave them out)"},)j"
            R"j({"entry":1,"code":"riff-size-short","words":"the RIFF size says 48 bytes, the )j"
            R"j(entry holds 46 (cut short by 2 bytes)"},{"entry":1,"code":"data-past-entry",)j"
            R"j("words":"the data chunk says 4 bytes, the entry holds 2 of them"}],"error":null})j"
            "\n");

    const TProgramRun CleanRun = Snfsplit({"-tq", "--json", Clean});
    EXPECT_EQ(CleanRun.ExitStatus, 0) << CleanRun.Err;
    EXPECT_EQ(CleanRun.Out, R"j({"schema":1,"archive":)j" + Quoted(Clean) +
                                R"j(,"size":54,"entry_count":1,"entries":[)j" + GoodJson(6) +
                                R"j(],"sounds":1,"not_sounds":0,"problems":[],"error":null})j"
                                "\n");
}

#ifndef _WIN32
// A name with a newline, a quote and a byte that is not UTF-8: still one line of valid JSON,
// the stray byte as U+FFFD and the exact bytes in archive_hex; where it cannot be opened, the
// error names it the same way (quoted as a shell would only on stderr).
TEST(SnfsplitJson, NameThatIsNotUtf8KeepsItsBytes) {
    const TTempDir Dir;
    const std::string Name = Dir.Path("a\n\"b\xff.snf"), Missing = Name + "x";
    WriteRawArchive(Name, PackedArchive({}));

    const TProgramRun Run = Snfsplit({"--list", "--json", Name, Missing});

    const auto Hex = [](const std::string& Bytes) {
        std::string Digits;
        for (const char C : Bytes) {
            Digits += "0123456789abcdef"[static_cast<unsigned char>(C) >> 4];
            Digits += "0123456789abcdef"[static_cast<unsigned char>(C) & 15];
        }
        return Digits;
    };
    const std::string InJson = Dir.Path("a") + R"j(\n\"b)j"
                                               "\xEF\xBF\xBD"
                                               ".snf";
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Out, R"j({"schema":1,"archive":")j" + InJson + R"j(","archive_hex":")j" +
                           Hex(Name) +
                           R"j(","size":2,"entry_count":0,"entries":[],"error":null})j"
                           "\n"
                           R"j({"schema":1,"archive":")j" +
                           InJson + R"j(x","archive_hex":")j" + Hex(Missing) +
                           R"j(","error":"Cannot open file )j" + InJson +
                           R"j(x: No such file or directory"})j"
                           "\n");
    const std::string Shown = "'" + Dir.Path("a") + "'$'\\n''\"b'$'\\377''.snfx'";
    EXPECT_EQ(Run.Err, "snfsplit: " + Shown + ": Cannot open file " + Shown +
                           ": No such file or directory\n");
}
#endif

// --list --salvage: the clips and the gaps, a clip cut short with the length its header claims.
TEST(SnfsplitJson, SalvageListGivesClipsAndGaps) {
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, "xyz" + Good + Good.substr(0, 46));

    const TProgramRun Run = Snfsplit({"--list", "--salvage", "--json", Archive});

    EXPECT_EQ(Run.ExitStatus, 0) << Run.Err;
    EXPECT_EQ(
        Run.Out,
        R"j({"schema":1,"archive":)j" + Quoted(Archive) +
            R"j(,"size":97,"clips":[{"clip":1,"offset":3,"length":48,"claimed":48,)j"
            R"j("cut_short":false,"size_unknown":false,"sound":{"format":"PCM","format_tag":1,)j"
            R"j("rate":8000,)j"
            R"j("channels":1,"bits":8,"frames":4,"seconds":0.0005}},{"clip":2,"offset":51,)j"
            R"j("length":46,"claimed":48,"cut_short":true,"size_unknown":false,)j"
            R"j("sound":{"format":"PCM",)j"
            R"j("format_tag":1,"rate":8000,"channels":1,"bits":8,"frames":2,)j"
            R"j("seconds":0.00025}}],"gaps":[{"offset":0,"length":3}],"error":null})j"
            "\n");
}

} // namespace
} // namespace snftest
