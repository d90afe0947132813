#include "unpack/UnpackArchive.h"

#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "unpack/ArchiveHead.h"

#include <cstdint>
#include <vector>

namespace unpack {

std::string UnpackFolder(const std::string& ArchivePath) {
    return ArchivePath + "__";
}

void UnpackArchive(const std::string& ArchivePath, IProgressDisplay& Progress) {
    std::string FolderPrefix = UnpackFolder(ArchivePath);
    rtl::CreateDir(FolderPrefix); // an existing folder is reused; a missing one fails later
    FolderPrefix += rtl::PathDelim;

    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadExclusive);
    const std::uint16_t EntryCount = ReadEntryCount(Archive);
    std::vector<std::int32_t> EntryOffsets(EntryCount);
    const std::int64_t ArchiveSize = Archive.Size();
    Archive.Seek(EntryCountSize);
    Progress.SetMin(0);
    Progress.SetMax(EntryCount);
    ReadEntryOffsets(Archive, EntryOffsets);

    // A wider counter than the count, so that the loop ends at 65,535 entries.
    for (std::uint32_t K = 1; K <= EntryCount; ++K) {
        const std::string EntryName = FolderPrefix + std::to_string(K) + ".wav";
        try {
            rtl::TFileStream Entry(EntryName, rtl::TFileMode::fmCreateExclusive);
            // Also here, for the entries too short for the copy to look.
            rtl::CheckInterrupt();
            const std::int32_t Start = EntryOffsets[K - 1];
            // No seek reaches a start that reads as negative; copying from wherever the archive
            // happens to stand would write another entry's bytes under this one's name.
            if (Start < 0)
                throw rtl::EReadError();
            Archive.Seek(Start);
            const std::int64_t Length = EntryLength(EntryOffsets, K, ArchiveSize);
            if (Length < 0)
                throw rtl::EReadError();
            Entry.CopyFrom(Archive, Length);
            // Closed before it counts as written: a write lost on the way shows only here.
            Entry.Close();
        } catch (const rtl::EInterrupted&) {
            // A stopped entry is incomplete yet would look whole; the stream is closed by now.
            rtl::RemoveFile(EntryName);
            throw;
        }
        Progress.SetPosition(static_cast<int>(K));
    }
}

} // namespace unpack
