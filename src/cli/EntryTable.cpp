#include "cli/EntryTable.h"

#include "rtl/FileStream.h"
#include "unpack/ArchiveHead.h"

#include <cstdint>
#include <vector>

void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out) {
    // Read exactly as the unpacker reads, lock included, so the table is the one it would use.
    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadExclusive);
    const std::uint16_t EntryCount = unpack::ReadEntryCount(Archive);
    std::vector<std::int32_t> EntryOffsets(EntryCount);
    const std::int64_t ArchiveSize = Archive.Size();
    Archive.Seek(unpack::EntryCountSize);
    unpack::ReadEntryOffsets(Archive, EntryOffsets);

    Out << "# " << EntryCount << " entries, " << ArchiveSize << " bytes\n";
    Out << "# entry offset length\n";
    for (std::size_t K = 1; K <= EntryCount; ++K) {
        Out << K << ' ' << EntryOffsets[K - 1] << ' '
            << unpack::EntryLength(EntryOffsets, K, ArchiveSize);
        if (unpack::EntryUnreadable(EntryOffsets, K, ArchiveSize))
            Out << " Stream read error";
        Out << '\n';
    }
}
