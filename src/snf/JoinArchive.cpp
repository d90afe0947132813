#include "snf/JoinArchive.h"

#include "rtl/Exception.h"
#include "rtl/FileNames.h"
#include "rtl/FileStream.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "rtl/SystemError.h"
#include "snf/ArchiveHead.h"
#include "snf/ArchiveWriter.h"
#include "snf/Bytes.h"
#include "snf/InputError.h"
#include "snf/PendingFile.h"

#include <optional>
#include <utility>

namespace snf {

namespace {

constexpr std::int64_t OffsetSize = 4;

// The count and the table, little-endian, as ReadArchiveHead reads them.
std::string HeadBytes(const std::vector<std::int32_t>& Offsets) {
    std::string Head;
    Head.reserve(static_cast<std::size_t>(EntryCountSize + OffsetSize * std::ssize(Offsets)));
    AppendLe16(Head, static_cast<std::uint16_t>(Offsets.size()));
    for (const std::int32_t Offset : Offsets)
        AppendLe32(Head, static_cast<std::uint32_t>(Offset));
    return Head;
}

// Checked by name alone, a few calls each and no open: the limits are known before the
// archive is begun, and a name that holds no file (missing, a folder, a FIFO), one that cannot
// be read, a link in a folder and the archive itself all fail the run just as early.
std::vector<std::int64_t> MeasureInputs(const TEntryFiles& EntryFiles,
                                        const std::optional<rtl::TFileId>& ArchiveId) {
    std::vector<std::int64_t> Sizes;
    Sizes.reserve(EntryFiles.Count());
    for (std::size_t K = 0; K < EntryFiles.Count(); ++K) {
        rtl::CheckInterrupt();
        const std::string Name = EntryFiles.Name(K);
        const std::string Leaf = EntryFiles.Leaf(K);
        const rtl::TFileFacts Facts =
            rtl::FileFacts(EntryFiles.Folder(), Leaf, EntryFiles.FollowLinks());
        if (Facts.Kind == rtl::TFileKind::Link)
            throw EInputError(Name, LinkInFolderWhy);
        if (Facts.Kind != rtl::TFileKind::Regular)
            throw rtl::EFOpenError(Name, Facts.Why);
        if (!rtl::CanRead(EntryFiles.Folder(), Leaf, Facts))
            throw rtl::EFOpenError(Name, rtl::SystemReason(rtl::LastSystemError()));
        // Read while it is being replaced, it would come out torn or empty.
        if (ArchiveId && Facts.Id == *ArchiveId)
            throw EInputError(Name, IsTheArchiveWhy);
        Sizes.push_back(Facts.Size);
    }
    return Sizes;
}

} // namespace

std::vector<std::int32_t> CanonicalOffsets(const std::vector<std::int64_t>& EntrySizes) {
    if (EntrySizes.size() > MaxEntryCount)
        throw rtl::Exception(
            "Too many entries for an archive: " + std::to_string(EntrySizes.size()) + " (at most " +
            std::to_string(MaxEntryCount) + ")");
    const std::int64_t HeadSize =
        EntryCountSize + OffsetSize * static_cast<std::int64_t>(EntrySizes.size());
    // In 64 bits: 65,535 files of any size a file system holds cannot wrap it.
    std::int64_t Total = HeadSize;
    for (const std::int64_t Size : EntrySizes)
        Total += Size;
    if (Total > MaxArchiveSize)
        throw rtl::Exception("Too big for an archive: " + std::to_string(Total) +
                             " bytes (at most " + std::to_string(MaxArchiveSize) + ")");
    std::vector<std::int32_t> Offsets;
    Offsets.reserve(EntrySizes.size());
    std::int64_t At = HeadSize;
    for (const std::int64_t Size : EntrySizes) {
        Offsets.push_back(static_cast<std::int32_t>(At));
        At += Size;
    }
    return Offsets;
}

void JoinArchive(const std::string& ArchivePath, const TEntryFiles& EntryFiles, bool Replace,
                 rtl::IProgressDisplay& Progress) {
    TPendingFile Archive(ArchivePath, Replace);
    const std::vector<std::int64_t> Sizes = MeasureInputs(EntryFiles, Archive.ReplacedId());
    std::string Head = HeadBytes(CanonicalOffsets(Sizes));

    Archive.Begin();
    Progress.SetMin(0);
    Progress.SetMax(static_cast<int>(EntryFiles.Count()));
    TArchiveWriter Writer(Archive.Stream(), std::move(Head));
    for (std::size_t K = 0; K < EntryFiles.Count(); ++K) {
        // Also here, for the entries too short for the copy to look.
        rtl::CheckInterrupt();
        Writer.Append(EntryFiles.Folder(), EntryFiles.Leaf(K), Sizes[K], EntryFiles.FollowLinks());
        Progress.SetPosition(static_cast<int>(K + 1));
    }
    Writer.Flush();
    rtl::CheckInterrupt();
    Archive.Commit();
}

} // namespace snf
