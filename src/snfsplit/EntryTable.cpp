#include "snfsplit/EntryTable.h"

#include "rtl/Exception.h"
#include "snf/ArchiveCheck.h"
#include "snf/EntryWalk.h"
#include "snfsplit/ListingTable.h"
#include "snfsplit/ShownPerKind.h"

#include <cstdint>

namespace cli {

void PrintEntryTable(const std::string& ArchivePath, std::ostream& Out,
                     const std::function<void(const std::string& Why)>& NotArchive) {
    snf::TEntryWalk Walk(ArchivePath);
    const snf::TArchiveHead& Table = Walk.Head();
    TShownPerKind Shown;
    if (const std::string Why = snf::NotArchiveWhy(Table); !Why.empty()) {
        NotArchive(Why);
        Shown = TShownPerKind(ShownOfEachKind);
    }

    TListingTable Listing(Out);
    Listing.PrintHead(ArchivePath, "entry");
    std::int64_t TotalBytes = 0;
    Walk.ForEach([&](const snf::TEntrySeen& Entry) {
        // Marked with the very message unpacking it would fail with, and why.
        if (!Entry.Readable) {
            const std::string Kind = std::string("* ") + rtl::EReadError::Text + " (" +
                                     (Entry.Start < 0    ? "negative start"
                                      : Entry.Length < 0 ? "negative length"
                                                         : "past the end of the archive") +
                                     ")";
            if (Shown.Shows(Kind)) {
                Listing.PrintRowStart(std::to_string(Entry.Number), Entry.Start, Entry.Length);
                Out << "* " << rtl::EReadError::Text << " (" << Entry.WhyUnreadable << ")\n";
            }
            return;
        }
        TotalBytes += Entry.Length;
        const snf::TWaveFormat* Format = Entry.Sound();
        if (!Format) {
            if (Shown.Shows("* not a sound")) {
                Listing.PrintRowStart(std::to_string(Entry.Number), Entry.Start, Entry.Length);
                Out << "* not a sound\n";
            }
            return;
        }
        Listing.PrintRowStart(std::to_string(Entry.Number), Entry.Start, Entry.Length);
        Out << Format->Words() << '\n';
        Listing.AddSound(*Format);
    });
    for (const std::string& LeftOut : Shown.LeftOutLines())
        Out << LeftOut << '\n';
    // The last line ends in a string, not a lone '\n' (a putc where the rest is fwrite): with
    // that last, Windows' C run-time reported an unwritable stdout without its reason.
    Out << Table.EntryCount << (Table.EntryCount == 1 ? " entry, " : " entries, ") << TotalBytes
        << " bytes, " << Listing.SecondsTotal() + "\n";
}

} // namespace cli
