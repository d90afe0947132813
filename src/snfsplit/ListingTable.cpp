/*
 * Writes the fixed-width columns of a listing to the stream given, and keeps running totals that
 * AddSound feeds and SecondsTotal words.
 */
#include "snfsplit/ListingTable.h"

#include "cli/QuoteName.h"

#include <iomanip>

namespace cli {

void TListingTable::PrintHead(const std::string& ArchivePath, const char* NumberColumn) {
    FOut << QuoteName(ArchivePath) << ":\n";
    FOut << std::setw(5) << NumberColumn << std::setw(12) << "offset" << std::setw(12) << "length"
         << "  format\n";
}

void TListingTable::PrintRowStart(const std::string& Number, std::int64_t Start,
                                  std::int64_t Length) {
    // The widths are minimums: a longer number pushes its row to the right and is never cut. They
    // match those in PrintHead and must change together.
    FOut << std::setw(5) << Number << std::setw(12) << Start << std::setw(12) << Length << "  ";
}

void TListingTable::AddSound(const snf::TWaveFormat& Format) {
    // A negative duration means unknown; added in, it would lower the total.
    if (Format.Seconds() >= 0)
        FSeconds += Format.Seconds();
    else
        ++FWithoutSeconds;
}

std::string TListingTable::SecondsTotal() const {
    std::string Total = snf::SecondsText(FSeconds) + " s";
    if (FWithoutSeconds != 0)
        Total += " (" + std::to_string(FWithoutSeconds) + " without a duration)";
    return Total;
}

} // namespace cli
