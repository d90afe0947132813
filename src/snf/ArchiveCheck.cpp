#include "snf/ArchiveCheck.h"

#include "snf/ArchiveHead.h"
#include "snf/EntryWalk.h"

#include <algorithm>
#include <limits>

namespace unpack {

namespace {

std::string Bytes(std::int64_t Count) {
    return unpack::GroupedCount(Count) + (Count == 1 ? " byte" : " bytes");
}

// The container: what the head says against what the file holds.
void CheckContainer(const unpack::TArchiveHead& Head, std::vector<TProblem>& Problems) {
    const std::int64_t TableEnd =
        unpack::EntryCountSize + 4 * static_cast<std::int64_t>(Head.EntryCount);
    if (Head.ArchiveSize < TableEnd)
        Problems.push_back({0, EProblem::ShortTable,
                            "the head needs " + Bytes(TableEnd) + " for " +
                                std::to_string(Head.EntryCount) + " entries; the archive holds " +
                                Bytes(Head.ArchiveSize)});
    if (Head.ArchiveSize > std::numeric_limits<std::int32_t>::max())
        Problems.push_back(
            {0, EProblem::Over2GiB,
             Bytes(Head.ArchiveSize) + ", more than the 2 GiB that 32-bit offsets reach"});
    // What snfjoin writes: the first entry right after the table. The lowest start counts,
    // whatever order the offsets are in; none at all leaves the rest of the file unclaimed.
    std::int64_t First = Head.ArchiveSize;
    for (const std::int32_t Start : Head.EntryOffsets)
        if (Start >= TableEnd)
            First = std::min<std::int64_t>(First, Start);
    if (First > TableEnd)
        Problems.push_back({0, EProblem::GapAfterTable,
                            Bytes(First - TableEnd) +
                                " between the offset table and the first entry (a rebuild "
                                "with snfjoin would leave them out)"});
}

void CheckEntrySize(std::size_t K, const unpack::TArchiveHead& Head,
                    std::vector<TProblem>& Problems) {
    const std::int64_t TableEnd =
        unpack::EntryCountSize + 4 * static_cast<std::int64_t>(Head.EntryCount);
    const std::int64_t Start = Head.EntryStart(K);
    if (Start >= 0 && Start < TableEnd)
        Problems.push_back({K, EProblem::OffsetInTable,
                            "starts at " + unpack::GroupedCount(Start) +
                                ", inside the offset table (which ends at " +
                                unpack::GroupedCount(TableEnd) + ")"});
    if (!Head.EntryUnreadable(K))
        return;
    const EProblem Kind = Start < 0                 ? EProblem::NegativeStart
                          : Head.EntryLength(K) < 0 ? EProblem::NegativeLength
                                                    : EProblem::PastEnd;
    Problems.push_back({K, Kind, "cannot be read: " + Head.WhyUnreadable(K)});
}

// A sound's head against its entry.
void CheckSound(std::size_t K, std::int64_t Length, const TWaveHead& Head,
                std::vector<TProblem>& Problems) {
    // A RIFF chunk of an odd size may keep its pad byte.
    const std::int64_t Claimed = std::int64_t{Head.RiffSize} + 8;
    if (Claimed > Length)
        Problems.push_back({K, EProblem::RiffSizeShort,
                            "the RIFF size says " + Bytes(Claimed) + ", the entry holds " +
                                unpack::GroupedCount(Length) + " (cut short by " +
                                Bytes(Claimed - Length) + ")"});
    else if (Length > Claimed + (Head.RiffSize & 1))
        Problems.push_back(
            {K, EProblem::RiffTrailingBytes,
             Bytes(Length - Claimed) + " after the " + Bytes(Claimed) + " its RIFF size says"});
    if (!Head.FormatSeen)
        Problems.push_back({K, EProblem::NoFmt, "no fmt chunk"});
    else if (!Head.FormatFault.empty())
        Problems.push_back({K, EProblem::BadFmt, Head.FormatFault});
    if (!Head.DataClaimed)
        Problems.push_back({K, EProblem::NoData, "no data chunk"});
    else if (*Head.DataClaimed > Head.DataThere)
        Problems.push_back({K, EProblem::DataPastEntry,
                            "the data chunk says " + Bytes(*Head.DataClaimed) +
                                ", the entry holds " + unpack::GroupedCount(Head.DataThere) +
                                " of them"});
    else if (Head.FixedBlocks && Head.BlockAlign != 0 && *Head.DataClaimed % Head.BlockAlign != 0)
        Problems.push_back({K, EProblem::PartialBlock,
                            "the data chunk's " + Bytes(*Head.DataClaimed) +
                                " end inside a block (" +
                                unpack::GroupedCount(*Head.DataClaimed % Head.BlockAlign) + " of " +
                                Bytes(Head.BlockAlign) + ")"});
}

} // namespace

const char* ProblemCode(EProblem Kind) {
    switch (Kind) {
    case EProblem::ShortTable:
        return "short-table";
    case EProblem::Over2GiB:
        return "over-2gib";
    case EProblem::GapAfterTable:
        return "gap-after-table";
    case EProblem::OffsetInTable:
        return "offset-in-table";
    case EProblem::NegativeStart:
        return "negative-start";
    case EProblem::NegativeLength:
        return "negative-length";
    case EProblem::PastEnd:
        return "past-end";
    case EProblem::RiffSizeShort:
        return "riff-size-short";
    case EProblem::RiffTrailingBytes:
        return "riff-trailing-bytes";
    case EProblem::NoFmt:
        return "no-fmt";
    case EProblem::BadFmt:
        return "bad-fmt";
    case EProblem::NoData:
        return "no-data";
    case EProblem::DataPastEntry:
        return "data-past-entry";
    case EProblem::PartialBlock:
        return "partial-block";
    }
    return "unknown";
}

TArchiveCheck CheckArchive(const std::string& ArchivePath) {
    TEntryWalk Walk(ArchivePath);
    return CheckArchive(Walk, {});
}

TArchiveCheck CheckArchive(TEntryWalk& Walk,
                           const std::function<void(const TEntrySeen&)>& OnEntry) {
    const unpack::TArchiveHead& Head = Walk.Head();

    TArchiveCheck Check;
    Check.ArchiveSize = Head.ArchiveSize;
    Check.EntryCount = Head.EntryCount;
    CheckContainer(Head, Check.Problems);
    Walk.ForEach([&](const TEntrySeen& Entry) {
        CheckEntrySize(Entry.Number, Head, Check.Problems);
        if (Entry.Wave) {
            CheckSound(Entry.Number, Entry.Length, *Entry.Wave, Check.Problems);
            ++Check.Sounds;
        } else if (Entry.Readable) {
            ++Check.NotSounds;
        }
        if (OnEntry)
            OnEntry(Entry);
    });
    return Check;
}

} // namespace unpack
