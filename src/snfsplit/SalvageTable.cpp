#include "cli/SalvageTable.h"

#include "cli/HeadReader.h"
#include "cli/QuoteName.h"
#include "cli/WaveFormat.h"
#include "rtl/FileStream.h"
#include "unpack/ArchiveHead.h"
#include "unpack/ClipScanner.h"
#include "unpack/JoinArchive.h"

#include <iomanip>

namespace cli {

std::optional<TWaveFormat> ClipFormat(THeadReader& Heads, const unpack::TFoundSpan& Clip) {
    return TWaveFormat::Read(
        [&](std::int64_t Offset, char* Buffer, std::int64_t Count) {
            return Heads.Read(Clip.Start + Offset, Buffer, Count,
                              Clip.Length <= THeadReader::SmallEntry);
        },
        Clip.Length);
}

std::optional<std::int64_t> WalkSalvage(const std::string& ArchivePath,
                                        const std::function<void(std::int64_t)>& OnOpen,
                                        const TSpanVisitor& OnSpan) {
    // Shared with other readers, as --list reads.
    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::fmOpenReadShared);
    unpack::TClipScanner Scanner(Archive);
    THeadReader Heads(Archive);
    OnOpen(Scanner.FileSize());
    std::size_t Clips = 0;
    while (const std::optional<unpack::TFoundSpan> Span = Scanner.Next()) {
        if (!Span->Clip) {
            OnSpan(*Span, 0, nullptr);
            continue;
        }
        if (Clips == unpack::MaxEntryCount)
            return Span->Start;
        const std::optional<TWaveFormat> Sound = ClipFormat(Heads, *Span);
        OnSpan(*Span, ++Clips, Sound ? &*Sound : nullptr);
    }
    return std::nullopt;
}

std::optional<std::int64_t> PrintSalvageTable(const std::string& ArchivePath, std::ostream& Out) {
    std::size_t Clips = 0, WithoutSeconds = 0;
    std::int64_t ClipBytes = 0, GapBytes = 0;
    double TotalSeconds = 0;
    const auto Begin = [&](std::int64_t) {
        Out << QuoteName(ArchivePath) << ":\n";
        Out << std::setw(5) << "clip" << std::setw(12) << "offset" << std::setw(12) << "length"
            << "  format\n";
    };
    const std::optional<std::int64_t> StoppedAt = WalkSalvage(
        ArchivePath, Begin,
        [&](const unpack::TFoundSpan& Span, std::size_t Clip, const TWaveFormat* Format) {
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
        << SecondsText(TotalSeconds) << " s" << Untold << ", " << GapBytes << " bytes in no clip\n";
    return StoppedAt;
}

} // namespace cli
