/*
 * Walks an archive's spans in file order, handing the visitor each clip with its number and, where
 * one can be read, its sound format, until the scanner runs out or the clip limit is met.
 */
#include "snf/SalvageWalk.h"

#include "rtl/FileStream.h"
#include "snf/JoinArchive.h"

namespace snf {

std::optional<TWaveFormat> ClipFormat(THeadReader& Heads, const TFoundSpan& Clip) {
    return TWaveFormat::Read(
        [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
            return Heads.Read(Clip.Start + Offset, Buffer, Count,
                              Clip.Length <= THeadReader::SmallEntry);
        },
        Clip.Length);
}

std::optional<std::int64_t> WalkSalvage(const std::string& ArchivePath,
                                        const std::function<void(std::int64_t)>& OnOpen,
                                        const TSpanVisitor& OnSpan) {
    // Shared with other readers, as --list reads.
    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::OpenReadShared);
    TClipScanner Scanner(Archive);
    THeadReader Heads(Archive);
    OnOpen(Scanner.FileSize());
    std::size_t Clips = 0;
    while (const std::optional<TFoundSpan> Span = Scanner.Next()) {
        if (!Span->Clip) {
            OnSpan(*Span, 0, nullptr);
            continue;
        }
        // Tested before counting: clips 1 to 65535 are visited, and the start of one more is
        // returned unvisited.
        if (Clips == MaxEntryCount)
            return Span->Start;
        const std::optional<TWaveFormat> Sound = ClipFormat(Heads, *Span);
        // Sound lives for this pass only, so the visitor must not keep the pointer.
        OnSpan(*Span, ++Clips, Sound ? &*Sound : nullptr);
    }
    return std::nullopt;
}

} // namespace snf
