/*
 * Compares the sizes and offsets that an archive and its sounds claim with the bytes really there,
 * and gathers each disagreement as a problem. Control starts in CheckArchive, which takes the head
 * from a walk, judges the container once, then lets the walk call back for the entries: first the
 * extent is checked, then, where a wave head was found, the sound's chunks. The helpers share one
 * problem list and append to it, so its order is the order of the calls. Nothing stops at the
 * first problem; a doubtful archive is still checked to its end.
 */
#include "snf/ArchiveCheck.h"

#include "snf/ArchiveHead.h"
#include "snf/EntryWalk.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace snf {

namespace {

std::string Bytes(std::int64_t Count) {
    return snf::GroupedCount(Count) + (Count == 1 ? " byte" : " bytes");
}

// The container: what the head says against what the file holds.
void CheckContainer(const snf::TArchiveHead& Head, std::vector<TProblem>& Problems) {
    // Where the offset table ends and entry bytes may begin: 3 entries give 2 + 4 * 3 = 14. Worked
    // out in 64 bits, to compare with file sizes past 2 GiB.
    const std::int64_t TableEnd =
        snf::EntryCountSize + 4 * static_cast<std::int64_t>(Head.EntryCount);
    if (Head.ArchiveSize < TableEnd)
        Problems.push_back({0, TProblemKind::ShortTable,
                            "the head needs " + Bytes(TableEnd) + " for " +
                                std::to_string(Head.EntryCount) + " entries; the archive holds " +
                                Bytes(Head.ArchiveSize)});
    if (Head.ArchiveSize > std::numeric_limits<std::int32_t>::max())
        Problems.push_back(
            {0, TProblemKind::Over2GiB,
             Bytes(Head.ArchiveSize) + ", more than the 2 GiB that 32-bit offsets reach"});
    // What snfjoin writes: the first entry right after the table. The lowest start counts,
    // whatever order the offsets are in; none at all leaves the rest of the file unclaimed.
    std::int64_t First = Head.ArchiveSize;
    // Starts inside the table are passed over, as they would hide a gap. With the table ending at
    // 14 and offsets 50, 20 and 5, the 5 is skipped, First becomes 20 and the gap is 6 bytes. An
    // offset past the end of the file cannot raise First above ArchiveSize.
    for (const std::int32_t Start : Head.EntryOffsets)
        if (Start >= TableEnd)
            First = std::min<std::int64_t>(First, Start);
    if (First > TableEnd)
        Problems.push_back({0, TProblemKind::GapAfterTable,
                            Bytes(First - TableEnd) +
                                " between the offset table and the first entry (a rebuild "
                                "with snfjoin would leave them out)"});
}

// Checks where entry K, counted from 1, lies. One entry can give two problems: a start inside the
// table does not by itself make it unreadable, so both tests run.
void CheckEntrySize(std::size_t K, const snf::TArchiveHead& Head, std::vector<TProblem>& Problems) {
    const std::int64_t TableEnd =
        snf::EntryCountSize + 4 * static_cast<std::int64_t>(Head.EntryCount);
    const std::int64_t Start = Head.EntryStart(K);
    // A negative start is left to the test below, so that it is not also reported as lying in the
    // table.
    if (Start >= 0 && Start < TableEnd)
        Problems.push_back({K, TProblemKind::OffsetInTable,
                            "starts at " + snf::GroupedCount(Start) +
                                ", inside the offset table (which ends at " +
                                snf::GroupedCount(TableEnd) + ")"});
    if (!Head.EntryUnreadable(K))
        return;
    // Tested in the same order as WhyUnreadable, so that the code and the words name the same
    // cause. The start comes first because a negative one can still give a positive length: from
    // -5 to 20 is 25.
    const TProblemKind Kind = Start < 0                 ? TProblemKind::NegativeStart
                              : Head.EntryLength(K) < 0 ? TProblemKind::NegativeLength
                                                        : TProblemKind::PastEnd;
    Problems.push_back({K, Kind, "cannot be read: " + Head.WhyUnreadable(K)});
}

std::string Hex(std::uint64_t Value) {
    // A 64-bit value takes at most 16 hex digits, so to_chars cannot run out of room here. It
    // writes no terminating zero, hence the string is built up to the end pointer.
    std::array<char, 20> Digits{};
    const auto End = std::to_chars(Digits.data(), Digits.data() + Digits.size(), Value, 16).ptr;
    return "0x" + std::string(Digits.data(), End);
}

// A file written to a pipe: its writer could not go back to put the sizes in. It plays to the
// end of its data; only its head is wrong, and that said once.
void CheckStreamSizes(std::size_t K, const TWaveHead& Head, std::vector<TProblem>& Problems) {
    std::string Sizes;
    if (Head.RiffSizeUnknown)
        Sizes = std::string("the ") + WaveKindName(Head.Kind) + " size is " + Hex(Head.RiffSize);
    // DataClaimed must hold a value whenever DataSizeUnknown is set, as it is read here without a
    // test.
    if (Head.DataSizeUnknown)
        Sizes += (Sizes.empty() ? "the data size is " : ", the data size ") +
                 Hex(static_cast<std::uint64_t>(*Head.DataClaimed));
    std::string Words = "written as a stream, its sizes left unknown (" + Sizes + ")";
    // When just the outer size is unknown and the data chunk claims less than what follows its
    // header, the data ends where it says, so this part is left off.
    if (Head.DataClaimed && (Head.DataSizeUnknown || *Head.DataClaimed >= Head.DataThere))
        Words += "; its data really ends at the end of the entry, " + Bytes(Head.DataThere) +
                 " after the data chunk's header";
    Problems.push_back({K, TProblemKind::SizeUnknown, Words});
}

// Wave64 writers may count the padding to 8 bytes in the data chunk's size: what it adds to
// the samples is no partial block of them.
bool PaddingCounted(const TWaveHead& Head, std::int64_t Data) {
    // Example: five blocks of 6 bytes make 30, padded to 32; 32 + 24 divides by 8 and 32 % 6 is 2,
    // so the 2 bytes pass as padding. BlockAlign must not be 0; the caller tests that first.
    return Head.Kind == TWaveKind::Wave64 && (Data + 24) % 8 == 0 && Data % Head.BlockAlign < 8;
}

// A sound's head against its entry.
void CheckSound(std::size_t K, std::int64_t Length, const TWaveHead& Head,
                std::vector<TProblem>& Problems) {
    const std::string SizeName = std::string("the ") + WaveKindName(Head.Kind) + " size";
    if (Head.RiffSizeUnknown || Head.DataSizeUnknown)
        CheckStreamSizes(K, Head, Problems);
    // A RIFF chunk of an odd size may keep its pad byte.
    const std::int64_t Claimed = Head.Claimed;
    // With 101 claimed, an entry of 102 bytes is accepted, the last being the pad. At 103 the
    // report counts both extra bytes, pad included.
    const std::int64_t Pad = Head.Kind == TWaveKind::Wave64 ? 0 : Claimed & 1;
    // An unknown size was said above.
    if (!Head.RiffSizeUnknown && Claimed > Length)
        Problems.push_back({K, TProblemKind::RiffSizeShort,
                            SizeName + " says " + Bytes(Claimed) + ", the entry holds " +
                                snf::GroupedCount(Length) + " (cut short by " +
                                Bytes(Claimed - Length) + ")"});
    else if (!Head.RiffSizeUnknown && Length > Claimed + Pad)
        Problems.push_back({K, TProblemKind::RiffTrailingBytes,
                            Bytes(Length - Claimed) + " after the " + Bytes(Claimed) + " its " +
                                WaveKindName(Head.Kind) + " size says"});
    if (!Head.FormatSeen)
        Problems.push_back({K, TProblemKind::NoFmt, "no fmt chunk"});
    else if (!Head.FormatFault.empty())
        Problems.push_back({K, TProblemKind::BadFmt, Head.FormatFault});
    // The checks below all measure the data, so without a data chunk there is nothing more to
    // compare.
    if (!Head.DataClaimed) {
        Problems.push_back({K, TProblemKind::NoData, "no data chunk"});
        return;
    }
    // An unknown size is replaced by what is there, so it cannot be reported as running past the
    // entry, while a partial last block still can.
    const std::int64_t Data = Head.DataSizeUnknown ? Head.DataThere : *Head.DataClaimed;
    if (Data > Head.DataThere)
        Problems.push_back({K, TProblemKind::DataPastEntry,
                            "the data chunk says " + Bytes(Data) + ", the entry holds " +
                                snf::GroupedCount(Head.DataThere) + " of them"});
    else if (Head.FixedBlocks && Head.BlockAlign != 0 && Data % Head.BlockAlign != 0 &&
             !PaddingCounted(Head, Data))
        Problems.push_back({K, TProblemKind::PartialBlock,
                            "the data chunk's " + Bytes(Data) + " end inside a block (" +
                                snf::GroupedCount(Data % Head.BlockAlign) + " of " +
                                Bytes(Head.BlockAlign) + ")"});
    if (Head.FactMismatch())
        Problems.push_back(
            {K, TProblemKind::FactMismatch,
             "the fact chunk says " + snf::GroupedCount(Head.FactFrames) +
                 " frames, the data's blocks hold " + snf::GroupedCount(Head.BlockFrames) + " (" +
                 snf::GroupedCount(Head.BlockFramesEach) + " a block): the blocks count"});
}

} // namespace

std::string NotArchiveWhy(const TArchiveHead& Head) {
    // The text returned is the verdict, and an empty one means the file may be an archive. The
    // table's size is tried first, then the offsets are put to a majority vote.
    const std::int64_t TableEnd =
        snf::EntryCountSize + 4 * static_cast<std::int64_t>(Head.EntryCount);
    const std::string Entries =
        snf::GroupedCount(Head.EntryCount) + (Head.EntryCount == 1 ? " entry" : " entries");
    // A count of 0 is let through: an empty file reads as no entries, and its missing count is
    // left for CheckContainer to report.
    if (TableEnd > Head.ArchiveSize && Head.EntryCount != 0)
        // No entry can hold a byte: the table alone says it all.
        return "its head needs " + Bytes(TableEnd) + " for " + Entries + ", the file holds " +
               Bytes(Head.ArchiveSize);
    std::size_t Astray = 0;
    // A start equal to ArchiveSize is not astray, since an empty last entry begins there. More
    // than half must be astray: 3 of 4 is enough, 2 of 4 is not, and with two entries both must
    // be.
    for (const std::int32_t Start : Head.EntryOffsets)
        if (Start < TableEnd || Start > Head.ArchiveSize)
            ++Astray;
    // One offset alone tells too little: a damaged archive may have one wrong.
    if (Head.EntryCount < 2 || Astray * 2 <= Head.EntryOffsets.size())
        return {};
    return snf::GroupedCount(static_cast<std::int64_t>(Astray)) + " of its " + Entries +
           " start before the offset table ends (at byte " + snf::GroupedCount(TableEnd) +
           ") or past the end of the file (" + Bytes(Head.ArchiveSize) + ")";
}

const char* ProblemCode(TProblemKind Kind) {
    // No default case, so that a compiler which warns of unhandled enumerators points here when a
    // kind is added. The return after the switch covers values outside the enumeration.
    switch (Kind) {
    case TProblemKind::ShortTable:
        return "short-table";
    case TProblemKind::Over2GiB:
        return "over-2gib";
    case TProblemKind::GapAfterTable:
        return "gap-after-table";
    case TProblemKind::OffsetInTable:
        return "offset-in-table";
    case TProblemKind::NegativeStart:
        return "negative-start";
    case TProblemKind::NegativeLength:
        return "negative-length";
    case TProblemKind::PastEnd:
        return "past-end";
    case TProblemKind::RiffSizeShort:
        return "riff-size-short";
    case TProblemKind::RiffTrailingBytes:
        return "riff-trailing-bytes";
    case TProblemKind::NoFmt:
        return "no-fmt";
    case TProblemKind::BadFmt:
        return "bad-fmt";
    case TProblemKind::NoData:
        return "no-data";
    case TProblemKind::DataPastEntry:
        return "data-past-entry";
    case TProblemKind::PartialBlock:
        return "partial-block";
    case TProblemKind::SizeUnknown:
        return "size-unknown";
    case TProblemKind::FactMismatch:
        return "fact-mismatch";
    }
    return "unknown";
}

TArchiveCheck CheckArchive(const std::string& ArchivePath) {
    TEntryWalk Walk(ArchivePath);
    // The empty braces make an empty callback, which the other overload tests for before calling.
    return CheckArchive(Walk, {});
}

TArchiveCheck CheckArchive(TEntryWalk& Walk,
                           const std::function<void(const TEntrySeen&)>& OnEntry) {
    const snf::TArchiveHead& Head = Walk.Head();

    TArchiveCheck Check;
    Check.ArchiveSize = Head.ArchiveSize;
    Check.EntryCount = Head.EntryCount;
    // A verdict here does not end the check: the problems are still gathered, and the caller
    // decides which to show.
    Check.NotArchive = NotArchiveWhy(Head);
    CheckContainer(Head, Check.Problems);
    Walk.ForEach([&](const TEntrySeen& Entry) {
        CheckEntrySize(Entry.Number, Head, Check.Problems);
        // Entries with a wave head count as sounds even when their extent was just reported. One
        // with neither a wave head nor readable bytes joins neither count, so the two may add up
        // to less than EntryCount.
        if (Entry.Wave) {
            CheckSound(Entry.Number, Entry.Length, *Entry.Wave, Check.Problems);
            ++Check.Sounds;
        } else if (Entry.Readable) {
            ++Check.NotSounds;
        }
        // Calling an empty std::function would throw std::bad_function_call, hence the test.
        if (OnEntry)
            OnEntry(Entry);
    });
    return Check;
}

} // namespace snf
