#include "cli/EntryTable.h"

#include "cli/QuoteName.h"
#include "cli/WaveFormat.h"
#include "rtl/FileStream.h"
#include "unpack/ArchiveHead.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <vector>

void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out) {
    // Read exactly as the unpacker reads, lock included, so the table is the one it would use.
    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadExclusive);
    const std::uint16_t EntryCount = unpack::ReadEntryCount(Archive);
    std::vector<std::int32_t> EntryOffsets(EntryCount);
    const std::int64_t ArchiveSize = Archive.Size();
    Archive.Seek(unpack::EntryCountSize);
    unpack::ReadEntryOffsets(Archive, EntryOffsets);

    Out << QuoteName(ArchivePath) << ":\n";
    Out << std::setw(5) << "entry" << std::setw(12) << "offset" << std::setw(12) << "length"
        << "  format\n";
    std::string Head(static_cast<std::size_t>(TWaveFormat::HeadSize), '\0');
    std::int64_t TotalBytes = 0;
    double TotalSeconds = 0;
    for (std::size_t K = 1; K <= EntryCount; ++K) {
        const std::int64_t Length = unpack::EntryLength(EntryOffsets, K, ArchiveSize);
        Out << std::setw(5) << K << std::setw(12) << EntryOffsets[K - 1] << std::setw(12) << Length
            << "  ";
        if (unpack::EntryUnreadable(EntryOffsets, K, ArchiveSize)) {
            Out << "* Stream read error\n";
            continue;
        }
        TotalBytes += Length;
        Archive.Seek(EntryOffsets[K - 1]);
        const std::int64_t Got = Archive.Read(Head.data(), std::min(Length, TWaveFormat::HeadSize));
        const auto Format = TWaveFormat::Parse(
            std::string_view(Head).substr(0, static_cast<std::size_t>(Got)), Length);
        if (!Format) {
            Out << "* not a sound\n";
            continue;
        }
        Out << Format->Words() << '\n';
        TotalSeconds += std::max(0.0, Format->Seconds());
    }
    Out << EntryCount << (EntryCount == 1 ? " entry, " : " entries, ") << TotalBytes << " bytes, "
        << SecondsText(TotalSeconds) << " s\n";
}
