/*
 * Reads the archive's head once on construction, then passes each entry in number order to a
 * callback, with its wave head parsed only where the entry is readable.
 */
#include "snf/EntryWalk.h"

namespace snf {

TEntryWalk::TEntryWalk(const std::string& ArchivePath)
    : FArchive(ArchivePath, rtl::TFileMode::OpenReadShared), FHead(snf::ReadArchiveHead(FArchive)) {
}

void TEntryWalk::ForEach(const std::function<void(const TEntrySeen&)>& OnEntry) {
    THeadReader Heads(FArchive);
    for (std::size_t K = 1; K <= FHead.EntryCount; ++K) {
        TEntrySeen Entry;
        Entry.Number = K;
        Entry.Start = FHead.EntryStart(K);
        Entry.Length = FHead.EntryLength(K);
        Entry.Readable = !FHead.EntryUnreadable(K);
        if (!Entry.Readable)
            Entry.WhyUnreadable = FHead.WhyUnreadable(K);
        else
            Entry.Wave = ReadWaveHead(
                [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
                    // ReadWaveHead's offsets count from the entry's start, so they are shifted to
                    // archive positions.
                    return Heads.Read(Entry.Start + Offset, Buffer, Count,
                                      Entry.Length <= THeadReader::SmallEntry);
                },
                Entry.Length);
        // Entry lasts only for this pass: a callback must copy what it keeps.
        OnEntry(Entry);
    }
}

} // namespace snf
