#include "snf/SalvageArchive.h"

#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "snf/JoinArchive.h"
#include "snf/OutputFolder.h"
#include "snf/WriteEntryFile.h"

#include <algorithm>
#include <limits>

namespace snf {

namespace {

int ProgressUnits(std::int64_t Bytes) {
    const std::int64_t Units = (Bytes + SalvageProgressUnit - 1) / SalvageProgressUnit;
    return static_cast<int>(std::min<std::int64_t>(Units, std::numeric_limits<int>::max()));
}

} // namespace

void SalvageArchive(const std::string& ArchivePath, const TUnpackOptions& Options,
                    rtl::IProgressDisplay& Progress, TSalvageRun& Run) {
    // Held alone while its clips are copied out, as an unpacking run holds it.
    rtl::TFileStream Archive(ArchivePath, rtl::TFileMode::OpenReadExclusive);
    TClipScanner Scanner(Archive);
    Run.FileSize = Scanner.FileSize();
    Progress.SetMin(0);
    Progress.SetMax(ProgressUnits(Run.FileSize));

    TOutputFolder Folder(ArchivePath, Options.Directory);
    while (const std::optional<TFoundSpan> Span = Scanner.Next()) {
        if (Span->Clip && Run.Clips == MaxEntryCount) { // as many as an archive holds
            Run.StoppedAt = Span->Start;
            break;
        }
        if (Span->Clip) {
            // Nothing is made for a file without a clip.
            if (Run.Clips == 0)
                Folder.Make();
            ++Run.Clips;
            Run.ClipStart = Span->Start;
            const std::string EntryName = std::to_string(Run.Clips) + ".wav";
            Run.Writing = true;
            try {
                const rtl::TFolder& In = Folder.Held(EntryName);
                if (WriteEntryFile(Archive, Span->Start, Span->Length, In, EntryName, Options) &&
                    Options.OnWritten)
                    Options.OnWritten(In.FullName(EntryName));
            } catch (rtl::Exception& E) {
                // The scan saw these bytes: a copy that misses them means the file shrank.
                NameEntryFailure(E, "clip " + std::to_string(Run.Clips));
                throw;
            }
            Run.Writing = false;
            if (Span->CutShort())
                Run.CutShort = Span;
        }
        Run.Done = Span->End();
        Progress.SetPosition(ProgressUnits(Span->End()));
    }
    if (Run.Clips == 0)
        throw rtl::Exception(NoClipMessage);
}

} // namespace snf
