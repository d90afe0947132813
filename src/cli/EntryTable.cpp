#include "cli/EntryTable.h"

#include "cli/HeadReader.h"
#include "cli/QuoteName.h"
#include "cli/WaveFormat.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "unpack/ArchiveHead.h"

#include <cstdint>
#include <iomanip>
#include <vector>

namespace cli {

void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out) {
    // Read as the unpacker reads, so the table is the one it would use; shared with other
    // readers, never with an unpacking run.
    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadShared);
    const unpack::TArchiveHead Table = unpack::ReadArchiveHead(Archive);

    Out << QuoteName(ArchivePath) << ":\n";
    Out << std::setw(5) << "entry" << std::setw(12) << "offset" << std::setw(12) << "length"
        << "  format\n";
    THeadReader Heads(Archive);
    std::int64_t TotalBytes = 0;
    double TotalSeconds = 0;
    std::size_t WithoutSeconds = 0;
    for (std::size_t K = 1; K <= Table.EntryCount; ++K) {
        const std::int64_t Start = Table.EntryStart(K);
        const std::int64_t Length = Table.EntryLength(K);
        Out << std::setw(5) << K << std::setw(12) << Start << std::setw(12) << Length << "  ";
        // Marked with the very message unpacking it would fail with, and why.
        if (Table.EntryUnreadable(K)) {
            Out << "* " << rtl::EReadError::Text << " (" << Table.WhyUnreadable(K) << ")\n";
            continue;
        }
        TotalBytes += Length;
        const auto Format = TWaveFormat::Read(
            [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
                return Heads.Read(Start + Offset, Buffer, Count, Length <= THeadReader::SmallEntry);
            },
            Length);
        if (!Format) {
            Out << "* not a sound\n";
            continue;
        }
        Out << Format->Words() << '\n';
        if (Format->Seconds() >= 0)
            TotalSeconds += Format->Seconds();
        else
            ++WithoutSeconds;
    }
    // Said, so that a total short of some sounds is not taken for all of them.
    const std::string Untold =
        WithoutSeconds != 0 ? " (" + std::to_string(WithoutSeconds) + " without a duration)" : "";
    // The last line ends in a string, not a lone '\n' (a putc where the rest is fwrite): with
    // that last, Windows' C run-time reported an unwritable stdout without its reason.
    Out << Table.EntryCount << (Table.EntryCount == 1 ? " entry, " : " entries, ") << TotalBytes
        << " bytes, " << SecondsText(TotalSeconds) << " s" << Untold + "\n";
}

} // namespace cli
