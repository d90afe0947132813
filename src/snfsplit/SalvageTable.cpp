/*
 * Prints a salvage listing while snf::WalkSalvage goes through the archive. The walk calls back
 * once for the head and then for each span, clip or gap; the rows go out at once, and the running
 * sums become the totals line and the result.
 */
#include "snfsplit/SalvageTable.h"

#include "rtl/FileStream.h"
#include "snf/ArchiveHead.h"
#include "snf/ClipScanner.h"
#include "snf/JoinArchive.h"
#include "snf/SalvageWalk.h"
#include "snf/WaveFormat.h"
#include "snfsplit/ListingTable.h"

namespace cli {

TSalvageListed PrintSalvageTable(const std::string& ArchivePath, std::ostream& Out) {
    TListingTable Listing(Out);
    std::size_t Clips = 0;
    std::int64_t ClipBytes = 0, GapBytes = 0;
    TSalvageListed Listed;
    Listed.StoppedAt = snf::WalkSalvage(
        ArchivePath, [&](std::int64_t) { Listing.PrintHead(ArchivePath, "clip"); },
        [&](const snf::TFoundSpan& Span, std::size_t Clip, const snf::TWaveFormat* Format) {
            if (!Span.Clip) {
                // A "*" where a number would be: no script takes it for a clip.
                Listing.PrintRowStart("*", Span.Start, Span.Length);
                Out << "in no clip\n";
                GapBytes += Span.Length;
                return;
            }
            // The clip's number serves as the count: the last one seen is the total, and 0 stays
            // where no clip came.
            Clips = Clip;
            ClipBytes += Span.Length;
            Listing.PrintRowStart(std::to_string(Clip), Span.Start, Span.Length);
            std::string Words = Format ? Format->Words() : "* not a sound";
            if (Span.CutShort())
                Words += ", cut short (its RIFF size says " + snf::GroupedCount(Span.Claimed) +
                         " bytes)";
            else if (Span.SizeUnknown)
                Words += ", size unknown (written as a stream: it ends where the next clip begins)";
            Out << Words << '\n';
            // A clip that is no sound still counts in the clips and bytes above, but not among
            // those without a duration.
            if (Format)
                Listing.AddSound(*Format);
        });
    // Reached only when the walk has not thrown: after a failed read the rows stand without
    // totals.
    Out << Clips << (Clips == 1 ? " clip, " : " clips, ") << ClipBytes << " bytes, "
        << Listing.SecondsTotal() << ", " << GapBytes << " bytes in no clip\n";
    Listed.Clips = Clips;
    return Listed;
}

} // namespace cli
