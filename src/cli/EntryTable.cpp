#include "cli/EntryTable.h"

#include "cli/QuoteName.h"
#include "cli/WaveFormat.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "unpack/ArchiveHead.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <vector>

void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out) {
    // Read as the unpacker reads, so the table is the one it would use; shared with other
    // readers, never with an unpacking run.
    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadShared);
    const unpack::TArchiveHead Table = unpack::ReadArchiveHead(Archive);

    Out << QuoteName(ArchivePath) << ":\n";
    Out << std::setw(5) << "entry" << std::setw(12) << "offset" << std::setw(12) << "length"
        << "  format\n";
    std::string Head(static_cast<std::size_t>(TWaveFormat::HeadSize), '\0');
    std::int64_t TotalBytes = 0;
    double TotalSeconds = 0;
    for (std::size_t K = 1; K <= Table.EntryCount; ++K) {
        const std::int64_t Length = Table.EntryLength(K);
        Out << std::setw(5) << K << std::setw(12) << Table.EntryStart(K) << std::setw(12) << Length
            << "  ";
        // Marked with the very message unpacking it would fail with.
        if (Table.EntryUnreadable(K)) {
            Out << "* " << rtl::EReadError::Text << '\n';
            continue;
        }
        TotalBytes += Length;
        Archive.Seek(Table.EntryStart(K));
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
    Out << Table.EntryCount << (Table.EntryCount == 1 ? " entry, " : " entries, ") << TotalBytes
        << " bytes, " << SecondsText(TotalSeconds) << " s\n";
}
