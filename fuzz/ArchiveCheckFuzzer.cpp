// Fuzzes snfsplit --test: any bytes are an archive, checked as the command checks it. It must
// see each entry once, in order, as a plain model of the layout has it; read each sound's head
// through its batched reads exactly as a reader over the entry's bytes in memory reads it; and
// report what adds up: every entry a sound, opaque bytes or unreadable, each unreadable one
// with one reason, the problems in order, each with its code and words on one line.
#include "FuzzCheck.h"

#include "snf/ArchiveCheck.h"
#include "snf/EntryWalk.h"
#include "snf/WaveFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using fuzz::Check;
using snf::TProblemKind;

struct TModelEntry {
    std::int64_t Start = 0;
    std::int64_t Length = 0;
    bool Readable = false;
};

// The layout the slow, obvious way: bytes the file does not hold read as zero, an entry runs
// to the next start (the last to the end of the file) and is readable when the file holds it.
std::vector<TModelEntry> Model(const std::string& Archive) {
    const auto Byte = [&](std::size_t I) -> std::uint32_t {
        return I < Archive.size() ? static_cast<unsigned char>(Archive[I]) : 0u;
    };
    const std::size_t Count = Byte(0) | Byte(1) << 8;
    std::vector<std::int64_t> Starts;
    for (std::size_t K = 0; K < Count; ++K) {
        const std::size_t At = 2 + 4 * K;
        Starts.push_back(static_cast<std::int32_t>(Byte(At) | Byte(At + 1) << 8 |
                                                   Byte(At + 2) << 16 | Byte(At + 3) << 24));
    }
    const auto Size = static_cast<std::int64_t>(Archive.size());
    std::vector<TModelEntry> Entries;
    for (std::size_t K = 0; K < Count; ++K) {
        TModelEntry Entry;
        Entry.Start = Starts[K];
        Entry.Length = (K + 1 < Count ? Starts[K + 1] : Size) - Entry.Start;
        // An empty entry is read whole wherever it starts: there is nothing to read.
        Entry.Readable = Entry.Start >= 0 && Entry.Length >= 0 &&
                         Entry.Length <= std::max<std::int64_t>(0, Size - Entry.Start);
        Entries.push_back(Entry);
    }
    return Entries;
}

std::string Shown(const std::optional<snf::TWaveHead>& Head) {
    if (!Head)
        return "none";
    return std::string(snf::WaveKindName(Head->Kind)) + " " + std::to_string(Head->RiffSize) +
           (Head->RiffSizeUnknown ? "?" : "") + " " + std::to_string(Head->Claimed) +
           (Head->FormatSeen ? " fmt " : " no fmt ") + Head->FormatFault + " " +
           (Head->Format ? Head->Format->Words() : "no format") + " " +
           std::to_string(Head->BlockAlign) + (Head->FixedBlocks ? " fixed " : " varied ") +
           (Head->DataClaimed ? std::to_string(*Head->DataClaimed) : "no data") + " " +
           (Head->DataSizeUnknown ? "? " : " ") + std::to_string(Head->DataThere) + " fact " +
           std::to_string(Head->FactFrames) + " blocks " + std::to_string(Head->BlockFrames) + "/" +
           std::to_string(Head->BlockFramesEach);
}

bool SizeProblem(TProblemKind Kind) {
    return Kind == TProblemKind::NegativeStart || Kind == TProblemKind::NegativeLength ||
           Kind == TProblemKind::PastEnd;
}

bool SoundProblem(TProblemKind Kind) {
    return Kind >= TProblemKind::RiffSizeShort;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::string Archive(reinterpret_cast<const char*>(Data), Size);
    // Counts past 255 are kept for one input in 16 (those whose low four bits are all set), so
    // that the 16-bit count is walked without slowing the rest.
    if (Archive.size() >= 2 && (static_cast<unsigned char>(Archive[0]) & 0x0F) != 0x0F)
        Archive[1] = 0;
    const std::vector<TModelEntry> Expected = Model(Archive);

    const fs::path Dir = fuzz::MakeFolder();
    const std::string Path = (Dir / "a.snf").string();
    {
        std::ofstream Out(Path, std::ios::binary);
        Out.write(Archive.data(), static_cast<std::streamsize>(Archive.size()));
        Check(static_cast<bool>(Out.flush()), "cannot write the archive");
    }
    std::vector<snf::TEntrySeen> Seen;
    snf::TEntryWalk Walk(Path);
    const snf::TArchiveCheck Result =
        snf::CheckArchive(Walk, [&](const snf::TEntrySeen& Entry) { Seen.push_back(Entry); });
    std::error_code Ignored;
    fs::remove_all(Dir, Ignored);

    Check(Result.ArchiveSize == static_cast<std::int64_t>(Archive.size()), "another size");
    Check(Result.EntryCount == Expected.size() && Seen.size() == Expected.size(),
          "saw " + std::to_string(Seen.size()) + " of " + std::to_string(Expected.size()) +
              " entries");
    std::size_t Unreadable = 0;
    for (std::size_t K = 0; K < Seen.size(); ++K) {
        const snf::TEntrySeen& Entry = Seen[K];
        const TModelEntry& Model = Expected[K];
        const std::string Name = "entry " + std::to_string(K + 1);
        Check(Entry.Number == K + 1 && Entry.Start == Model.Start && Entry.Length == Model.Length,
              Name + ": another place");
        Check(Entry.Readable == Model.Readable, Name + ": readable differs from the model");
        Check(Entry.Readable == Entry.WhyUnreadable.empty(), Name + ": a reason out of place");
        Unreadable += Entry.Readable ? 0 : 1;
        if (!Entry.Readable) {
            Check(!Entry.Wave, Name + ": a sound in an unreadable entry");
            continue;
        }
        // The entry's bytes in memory, read by the same walk.
        const std::string Bytes = Model.Length == 0
                                      ? std::string()
                                      : Archive.substr(static_cast<std::size_t>(Model.Start),
                                                       static_cast<std::size_t>(Model.Length));
        const std::optional<snf::TWaveHead> Plain = snf::ReadWaveHead(
            [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
                const auto At = static_cast<std::size_t>(Offset);
                return static_cast<std::int64_t>(Bytes.copy(Buffer, static_cast<std::size_t>(Count),
                                                            std::min(At, Bytes.size())));
            },
            Model.Length);
        Check(Shown(Entry.Wave) == Shown(Plain),
              Name + ": head read as " + Shown(Entry.Wave) + ", in memory " + Shown(Plain));
    }
    Check(Result.Sounds + Result.NotSounds + Unreadable == Result.EntryCount,
          "sounds, not sounds and unreadable entries do not add up to the count");

    std::size_t Last = 0;
    std::vector<int> SizeProblems(Seen.size() + 1), SoundProblems(Seen.size() + 1);
    for (const snf::TProblem& Problem : Result.Problems) {
        const std::string Code = snf::ProblemCode(Problem.Kind);
        Check(Problem.Entry >= Last && Problem.Entry <= Seen.size(), "a problem out of order");
        Last = Problem.Entry;
        Check(Code != "unknown", "a problem without a code");
        Check(!Problem.Words.empty() && fuzz::PrintableUtf8(Problem.Words),
              Code + ": words that are no printable line: " + Problem.Words);
        const bool OfArchive = Problem.Kind == TProblemKind::ShortTable ||
                               Problem.Kind == TProblemKind::Over2GiB ||
                               Problem.Kind == TProblemKind::GapAfterTable;
        Check(OfArchive == (Problem.Entry == 0), Code + ": said of the wrong subject");
        SizeProblems[Problem.Entry] += SizeProblem(Problem.Kind) ? 1 : 0;
        SoundProblems[Problem.Entry] += SoundProblem(Problem.Kind) ? 1 : 0;
    }
    const std::int64_t TableEnd = 2 + 4 * static_cast<std::int64_t>(Seen.size());
    const bool Short =
        std::any_of(Result.Problems.begin(), Result.Problems.end(),
                    [](const snf::TProblem& P) { return P.Kind == TProblemKind::ShortTable; });
    Check(Short == (Result.ArchiveSize < TableEnd), "short-table said wrongly");
    for (std::size_t K = 1; K <= Seen.size(); ++K) {
        Check(SizeProblems[K] == (Seen[K - 1].Readable ? 0 : 1),
              "entry " + std::to_string(K) + ": not one reason for being unreadable");
        Check(Seen[K - 1].Wave || SoundProblems[K] == 0,
              "entry " + std::to_string(K) + ": a sound's problem in no sound");
    }
    return 0;
}
