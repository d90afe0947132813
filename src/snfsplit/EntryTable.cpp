#include "snfsplit/EntryTable.h"

#include "cli/QuoteName.h"
#include "rtl/Exception.h"
#include "snf/EntryWalk.h"

#include <cstdint>
#include <iomanip>

namespace cli {

void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out) {
    unpack::TEntryWalk Walk(ArchivePath);
    const unpack::TArchiveHead& Table = Walk.Head();

    Out << QuoteName(ArchivePath) << ":\n";
    Out << std::setw(5) << "entry" << std::setw(12) << "offset" << std::setw(12) << "length"
        << "  format\n";
    std::int64_t TotalBytes = 0;
    double TotalSeconds = 0;
    std::size_t WithoutSeconds = 0;
    Walk.ForEach([&](const unpack::TEntrySeen& Entry) {
        Out << std::setw(5) << Entry.Number << std::setw(12) << Entry.Start << std::setw(12)
            << Entry.Length << "  ";
        // Marked with the very message unpacking it would fail with, and why.
        if (!Entry.Readable) {
            Out << "* " << rtl::EReadError::Text << " (" << Entry.WhyUnreadable << ")\n";
            return;
        }
        TotalBytes += Entry.Length;
        const unpack::TWaveFormat* Format = Entry.Sound();
        if (!Format) {
            Out << "* not a sound\n";
            return;
        }
        Out << Format->Words() << '\n';
        if (Format->Seconds() >= 0)
            TotalSeconds += Format->Seconds();
        else
            ++WithoutSeconds;
    });
    // Said, so that a total short of some sounds is not taken for all of them.
    const std::string Untold =
        WithoutSeconds != 0 ? " (" + std::to_string(WithoutSeconds) + " without a duration)" : "";
    // The last line ends in a string, not a lone '\n' (a putc where the rest is fwrite): with
    // that last, Windows' C run-time reported an unwritable stdout without its reason.
    Out << Table.EntryCount << (Table.EntryCount == 1 ? " entry, " : " entries, ") << TotalBytes
        << " bytes, " << unpack::SecondsText(TotalSeconds) << " s" << Untold + "\n";
}

} // namespace cli
