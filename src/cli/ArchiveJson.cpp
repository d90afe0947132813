/*
 * Turns an archive into one line of JSON: its entries, the result of a check, the clips and gaps
 * of a salvage, or a failure. Each line starts with BeginArchive, which leaves the object open for
 * further keys, and ends with an "error" key, null on success and the message on failure. The text
 * is built in memory and returned whole, so an exception midway drops the half-made line.
 * PrintJsonLine relies on this to print either the full line or a failure line in its place.
 */
#include "cli/ArchiveJson.h"

#include "cli/EntryWalk.h"
#include "cli/JsonWriter.h"
#include "cli/SalvageTable.h"
#include "rtl/Utf8.h"
#include "unpack/ClipScanner.h"

#include <iostream>

namespace cli {

namespace {

// The name as a string anyone's JSON reads; where it is not UTF-8, also its exact bytes.
void BeginArchive(TJsonWriter& Json, const std::string& ArchivePath) {
    // The object stays open on return; Line or FailedJson closes it.
    Json.BeginObject().Key("schema").Number(std::int64_t{JsonSchema});
    Json.Key("archive").String(ArchivePath);
    if (!rtl::IsUtf8(ArchivePath))
        Json.Key("archive_hex").String(HexBytes(ArchivePath));
}

void WriteHead(TJsonWriter& Json, const unpack::TArchiveHead& Head) {
    Json.Key("size").Number(Head.ArchiveSize);
    Json.Key("entry_count").Number(std::int64_t{Head.EntryCount});
}

// Unknown is null, never a number that looks like a value.
void NumberOrNull(TJsonWriter& Json, std::string_view Key, std::int64_t Value, bool Known) {
    // The key is written in both cases, so a script finds it whether or not the value is known.
    Json.Key(Key);
    if (Known)
        Json.Number(Value);
    else
        Json.Null();
}

// A null Sound still writes the key, with null as its value.
void WriteSound(TJsonWriter& Json, const TWaveFormat* Sound) {
    Json.Key("sound");
    if (!Sound) {
        Json.Null();
        return;
    }
    Json.BeginObject();
    Json.Key("format").String(Sound->FormatName());
    Json.Key("format_tag").Number(std::int64_t{Sound->FormatTag()});
    Json.Key("rate").Number(std::int64_t{Sound->SampleRate()});
    Json.Key("channels").Number(std::int64_t{Sound->Channels()});
    // Zero bits mean unknown, but for frames and seconds only a negative value does: a sound of 0
    // frames is written as 0.
    NumberOrNull(Json, "bits", Sound->BitsPerSample(), Sound->BitsPerSample() != 0);
    NumberOrNull(Json, "frames", Sound->Frames(), Sound->Frames() >= 0);
    Json.Key("seconds");
    // Not passed to NumberOrNull, whose whole-number parameter would cut 2.5 seconds to 2.
    if (Sound->Seconds() >= 0)
        Json.Number(Sound->Seconds());
    else
        Json.Null();
    Json.EndObject();
}

void WriteEntry(TJsonWriter& Json, const TEntrySeen& Entry) {
    Json.BeginObject();
    Json.Key("entry").Number(static_cast<std::int64_t>(Entry.Number));
    Json.Key("offset").Number(std::int64_t{Entry.Start});
    Json.Key("length").Number(Entry.Length);
    Json.Key("readable").Bool(Entry.Readable);
    Json.Key("why");
    if (Entry.Readable)
        Json.Null();
    else
        Json.String(Entry.WhyUnreadable);
    WriteSound(Json, Entry.Sound());
    Json.EndObject();
}

// Comes last, once every array is closed, as it ends the object that BeginArchive began.
std::string Line(TJsonWriter& Json) {
    Json.Key("error").Null().EndObject();
    std::string Text = Json.Take();
    Text += '\n';
    return Text;
}

} // namespace

std::string ListJson(const std::string& ArchivePath) {
    TEntryWalk Walk(ArchivePath);
    TJsonWriter Json;
    BeginArchive(Json, ArchivePath);
    WriteHead(Json, Walk.Head());
    Json.Key("entries").BeginArray();
    Walk.ForEach([&](const TEntrySeen& Entry) { WriteEntry(Json, Entry); });
    Json.EndArray();
    return Line(Json);
}

std::string TestJson(const std::string& ArchivePath, TArchiveCheck& Check) {
    TEntryWalk Walk(ArchivePath);
    TJsonWriter Json;
    BeginArchive(Json, ArchivePath);
    WriteHead(Json, Walk.Head());
    Json.Key("entries").BeginArray();
    // One walk both checks the entries and writes them, which is why the counts and problems,
    // known only at its end, follow the array. If the walk throws, the caller's Check is not
    // assigned.
    Check = CheckArchive(Walk, [&](const TEntrySeen& Entry) { WriteEntry(Json, Entry); });
    Json.EndArray();
    Json.Key("sounds").Number(static_cast<std::int64_t>(Check.Sounds));
    Json.Key("not_sounds").Number(static_cast<std::int64_t>(Check.NotSounds));
    Json.Key("problems").BeginArray();
    for (const TProblem& Problem : Check.Problems) {
        Json.BeginObject();
        // Entries count from 1, so 0 marks a problem tied to no single entry and becomes null.
        NumberOrNull(Json, "entry", static_cast<std::int64_t>(Problem.Entry), Problem.Entry != 0);
        Json.Key("code").String(ProblemCode(Problem.Kind));
        Json.Key("words").String(Problem.Words);
        Json.EndObject();
    }
    Json.EndArray();
    return Line(Json);
}

std::string SalvageJson(const std::string& ArchivePath) {
    // Shared with other readers, as --list reads.
    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadShared);
    unpack::TClipScanner Scanner(Archive);
    THeadReader Heads(Archive);
    // Clips and gaps turn up mixed, in the order the scanner finds them, while the line needs one
    // array after the other. Gaps are therefore collected in a second writer during the same scan.
    TJsonWriter Json, Gaps;
    BeginArchive(Json, ArchivePath);
    Json.Key("size").Number(Scanner.FileSize());
    Json.Key("clips").BeginArray();
    Gaps.BeginArray();
    std::int64_t Clips = 0;
    while (const std::optional<unpack::TFoundSpan> Span = Scanner.Next()) {
        if (!Span->Clip) {
            Gaps.BeginObject().Key("offset").Number(Span->Start);
            Gaps.Key("length").Number(Span->Length).EndObject();
            continue;
        }
        const std::optional<TWaveFormat> Sound = ClipFormat(Heads, *Span);
        // Raised only for clips, so a clip, a gap and a clip give clip numbers 1 and 2.
        Json.BeginObject().Key("clip").Number(++Clips);
        Json.Key("offset").Number(Span->Start).Key("length").Number(Span->Length);
        Json.Key("claimed").Number(Span->Claimed).Key("cut_short").Bool(Span->CutShort());
        WriteSound(Json, Sound ? &*Sound : nullptr);
        Json.EndObject();
    }
    Json.EndArray();
    Gaps.EndArray();
    // Gaps holds a finished array by now, so its text goes in unquoted as the key's value.
    Json.Key("gaps").Raw(Gaps.Take());
    return Line(Json);
}

// Does not use Line, which would write a null error. The size and entries are left out, so scripts
// should look at "error" first.
std::string FailedJson(const std::string& ArchivePath, const std::string& Message) {
    TJsonWriter Json;
    BeginArchive(Json, ArchivePath);
    Json.Key("error").String(Message).EndObject();
    std::string Text = Json.Take();
    Text += '\n';
    return Text;
}

bool PrintJsonLine(const TProgramShell& Shell, const std::string& ArchivePath,
                   const std::function<std::string()>& MakeLine) {
    std::string Line;
    TProgramShell::TAttemptHooks Hooks;
    // If MakeLine throws, its assignment to Line never happens, and this hook fills Line instead.
    Hooks.OnFailed = [&](const std::string& Message) { Line = FailedJson(ArchivePath, Message); };
    const bool Read = Shell.Attempt(
        ArchivePath, [&] { Line = MakeLine(); }, Hooks);
    // Line already ends in a newline, so none is added here.
    std::cout << Line;
    return Read;
}

} // namespace cli
