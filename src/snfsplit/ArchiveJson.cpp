#include "snfsplit/ArchiveJson.h"

#include "rtl/Utf8.h"
#include "snf/ClipScanner.h"
#include "snf/EntryWalk.h"
#include "snf/SalvageWalk.h"
#include "snfsplit/JsonWriter.h"

#include <iostream>
#include <utility>
#include <vector>

namespace cli {

namespace {

// The name as a string anyone's JSON reads; where it is not UTF-8, also its exact bytes.
void BeginArchive(TJsonWriter& Json, const std::string& ArchivePath) {
    Json.BeginObject().Key("schema").Number(std::int64_t{JsonSchema});
    Json.Key("archive").String(ArchivePath);
    if (!rtl::IsUtf8(ArchivePath))
        Json.Key("archive_hex").String(HexBytes(ArchivePath));
}

void WriteHead(TJsonWriter& Json, const snf::TArchiveHead& Head) {
    Json.Key("size").Number(Head.ArchiveSize);
    Json.Key("entry_count").Number(std::int64_t{Head.EntryCount});
}

// Unknown is null, never a number that looks like a value.
void NumberOrNull(TJsonWriter& Json, std::string_view Key, std::int64_t Value, bool Known) {
    Json.Key(Key);
    if (Known)
        Json.Number(Value);
    else
        Json.Null();
}

void WriteSound(TJsonWriter& Json, const snf::TWaveFormat* Sound) {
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
    NumberOrNull(Json, "bits", Sound->BitsPerSample(), Sound->BitsPerSample() != 0);
    NumberOrNull(Json, "frames", Sound->Frames(), Sound->Frames() >= 0);
    Json.Key("seconds");
    if (Sound->Seconds() >= 0)
        Json.Number(Sound->Seconds());
    else
        Json.Null();
    Json.EndObject();
}

void WriteEntry(TJsonWriter& Json, const snf::TEntrySeen& Entry) {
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

// A line goes out in pieces of about this many bytes where it is written as it is made.
constexpr std::size_t JsonPiece = 65536;

std::string Line(TJsonWriter& Json) {
    Json.Key("error").Null().EndObject();
    std::string Text = Json.Take();
    Text += '\n';
    return Text;
}

} // namespace

std::string ListJson(const std::string& ArchivePath) {
    snf::TEntryWalk Walk(ArchivePath);
    TJsonWriter Json;
    BeginArchive(Json, ArchivePath);
    WriteHead(Json, Walk.Head());
    Json.Key("entries").BeginArray();
    Walk.ForEach([&](const snf::TEntrySeen& Entry) { WriteEntry(Json, Entry); });
    Json.EndArray();
    return Line(Json);
}

std::string TestJson(const std::string& ArchivePath, snf::TArchiveCheck& Check) {
    snf::TEntryWalk Walk(ArchivePath);
    TJsonWriter Json;
    BeginArchive(Json, ArchivePath);
    WriteHead(Json, Walk.Head());
    Json.Key("entries").BeginArray();
    Check = snf::CheckArchive(Walk, [&](const snf::TEntrySeen& Entry) { WriteEntry(Json, Entry); });
    Json.EndArray();
    Json.Key("sounds").Number(static_cast<std::int64_t>(Check.Sounds));
    Json.Key("not_sounds").Number(static_cast<std::int64_t>(Check.NotSounds));
    Json.Key("problems").BeginArray();
    for (const snf::TProblem& Problem : Check.Problems) {
        Json.BeginObject();
        NumberOrNull(Json, "entry", static_cast<std::int64_t>(Problem.Entry), Problem.Entry != 0);
        Json.Key("code").String(snf::ProblemCode(Problem.Kind));
        Json.Key("words").String(Problem.Words);
        Json.EndObject();
    }
    Json.EndArray();
    return Line(Json);
}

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
    Hooks.OnFailed = [&](const std::string& Message) { Line = FailedJson(ArchivePath, Message); };
    const bool Read = Shell.Attempt(
        ArchivePath, [&] { Line = MakeLine(); }, Hooks);
    std::cout << Line;
    return Read;
}

bool PrintSalvageJson(const TProgramShell& Shell, const std::string& ArchivePath, std::ostream& Out,
                      TSalvageListed& Listed) {
    std::string Failure;
    TProgramShell::TAttemptHooks Hooks;
    Hooks.OnFailed = [&](const std::string& Message) { Failure = Message; };
    // Every read the line needs, made before any of it goes out: a file that fails to read
    // gets its error line alone, as --list --json gives it.
    const auto ReadOnly = [&] {
        snf::WalkSalvage(
            ArchivePath, [](std::int64_t) {},
            [](const snf::TFoundSpan&, std::size_t, const snf::TWaveFormat*) {});
    };
    if (!Shell.Attempt(ArchivePath, ReadOnly, Hooks)) {
        Out << FailedJson(ArchivePath, Failure);
        return false;
    }

    TJsonWriter Json;
    bool Begun = false;
    // The gaps follow the clips in the line; two numbers each until then, and no more of them
    // than one past the clips, which WalkSalvage bounds.
    std::vector<std::pair<std::int64_t, std::int64_t>> Gaps;
    const auto Piece = [&] {
        if (Json.Text().size() >= JsonPiece)
            Out << Json.Take();
    };
    const auto EndArrays = [&] {
        Json.EndArray().Key("gaps").BeginArray();
        for (const auto& [Offset, Length] : Gaps) {
            Json.BeginObject().Key("offset").Number(Offset);
            Json.Key("length").Number(Length).EndObject();
            Piece();
        }
        Json.EndArray();
    };
    // Failing now, the file changed since the first reading or a read failed that had just
    // worked: the line so far stays, closed where it failed, with the message.
    Hooks.OnFailed = [&](const std::string& Message) {
        if (!Begun) {
            Out << FailedJson(ArchivePath, Message);
            return;
        }
        EndArrays();
        Json.Key("error").String(Message).EndObject();
        Out << Json.Take() << '\n';
    };
    return Shell.Attempt(
        ArchivePath,
        [&] {
            const auto Begin = [&](std::int64_t Size) {
                BeginArchive(Json, ArchivePath);
                Json.Key("size").Number(Size).Key("clips").BeginArray();
                Begun = true;
            };
            Listed.StoppedAt = snf::WalkSalvage(
                ArchivePath, Begin,
                [&](const snf::TFoundSpan& Span, std::size_t Clip, const snf::TWaveFormat* Sound) {
                    if (!Span.Clip) {
                        Gaps.emplace_back(Span.Start, Span.Length);
                        return;
                    }
                    Listed.Clips = Clip;
                    Json.BeginObject().Key("clip").Number(static_cast<std::int64_t>(Clip));
                    Json.Key("offset").Number(Span.Start).Key("length").Number(Span.Length);
                    Json.Key("claimed").Number(Span.Claimed);
                    Json.Key("cut_short").Bool(Span.CutShort());
                    Json.Key("size_unknown").Bool(Span.SizeUnknown);
                    WriteSound(Json, Sound);
                    Json.EndObject();
                    Piece();
                });
            EndArrays();
            if (Listed.StoppedAt) // present only then: any other line reads as it always has
                Json.Key("stopped_at").Number(*Listed.StoppedAt);
            Out << Line(Json);
        },
        Hooks);
}

} // namespace cli
