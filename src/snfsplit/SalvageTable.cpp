#include "snfsplit/SalvageTable.h"

#include "cli/QuoteName.h"
#include "rtl/FileStream.h"
#include "snf/ArchiveHead.h"
#include "snf/ClipScanner.h"
#include "snf/JoinArchive.h"
#include "snf/SalvageWalk.h"
#include "snf/WaveFormat.h"

#include <iomanip>

namespace cli {

std::optional<std::int64_t> PrintSalvageTable(const std::string& ArchivePath, std::ostream& Out) {
    std::size_t Clips = 0, WithoutSeconds = 0;
    std::int64_t ClipBytes = 0, GapBytes = 0;
    double TotalSeconds = 0;
    const auto Begin = [&](std::int64_t) {
        Out << QuoteName(ArchivePath) << ":\n";
        Out << std::setw(5) << "clip" << std::setw(12) << "offset" << std::setw(12) << "length"
            << "  format\n";
    };
    const std::optional<std::int64_t> StoppedAt = unpack::WalkSalvage(
        ArchivePath, Begin,
        [&](const unpack::TFoundSpan& Span, std::size_t Clip, const unpack::TWaveFormat* Format) {
            if (!Span.Clip) {
                // A "*" where a number would be: no script takes it for a clip.
                Out << std::setw(5) << "*" << std::setw(12) << Span.Start << std::setw(12)
                    << Span.Length << "  in no clip\n";
                GapBytes += Span.Length;
                return;
            }
            Clips = Clip;
            ClipBytes += Span.Length;
            Out << std::setw(5) << Clip << std::setw(12) << Span.Start << std::setw(12)
                << Span.Length << "  ";
            std::string Words = Format ? Format->Words() : "* not a sound";
            if (Span.CutShort())
                Words += ", cut short (its RIFF size says " + unpack::GroupedCount(Span.Claimed) +
                         " bytes)";
            Out << Words << '\n';
            if (Format && Format->Seconds() >= 0)
                TotalSeconds += Format->Seconds();
            else if (Format)
                ++WithoutSeconds;
        });
    const std::string Untold =
        WithoutSeconds != 0 ? " (" + std::to_string(WithoutSeconds) + " without a duration)" : "";
    Out << Clips << (Clips == 1 ? " clip, " : " clips, ") << ClipBytes << " bytes, "
        << unpack::SecondsText(TotalSeconds) << " s" << Untold << ", " << GapBytes
        << " bytes in no clip\n";
    return StoppedAt;
}

} // namespace cli
