#include "snfsplit/EntryTable.h"

#include "rtl/Exception.h"
#include "snf/EntryWalk.h"
#include "snfsplit/ListingTable.h"

#include <cstdint>

namespace cli {

void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out) {
    snf::TEntryWalk Walk(ArchivePath);
    const snf::TArchiveHead& Table = Walk.Head();

    TListingTable Listing(Out);
    Listing.PrintHead(ArchivePath, "entry");
    std::int64_t TotalBytes = 0;
    Walk.ForEach([&](const snf::TEntrySeen& Entry) {
        Listing.PrintRowStart(std::to_string(Entry.Number), Entry.Start, Entry.Length);
        // Marked with the very message unpacking it would fail with, and why.
        if (!Entry.Readable) {
            Out << "* " << rtl::EReadError::Text << " (" << Entry.WhyUnreadable << ")\n";
            return;
        }
        TotalBytes += Entry.Length;
        const snf::TWaveFormat* Format = Entry.Sound();
        if (!Format) {
            Out << "* not a sound\n";
            return;
        }
        Out << Format->Words() << '\n';
        Listing.AddSound(*Format);
    });
    // The last line ends in a string, not a lone '\n' (a putc where the rest is fwrite): with
    // that last, Windows' C run-time reported an unwritable stdout without its reason.
    Out << Table.EntryCount << (Table.EntryCount == 1 ? " entry, " : " entries, ") << TotalBytes
        << " bytes, " << Listing.SecondsTotal() + "\n";
}

} // namespace cli
