#include "snfsplit/SalvageRun.h"

#include "cli/QuoteName.h"
#include "rtl/Console.h"
#include "snf/ArchiveHead.h"
#include "snf/JoinArchive.h"
#include "snf/SalvageArchive.h"
#include "snfsplit/ArchiveJson.h"
#include "snfsplit/EachArchive.h"
#include "snfsplit/SalvageTable.h"
#include "snfsplit/WritingRun.h"

#include <iostream>
#include <optional>
#include <utility>

namespace cli {

namespace {

// Said of a file with more clips than an archive holds, once those it can hold are done: a
// file of tiny clips would otherwise make millions of files.
std::string StoppedWords(std::int64_t At) {
    return "stopped at clip " + snf::GroupedCount(snf::MaxEntryCount + 1) + " (byte " +
           snf::GroupedCount(At) + "): an archive holds at most " +
           snf::GroupedCount(snf::MaxEntryCount) + " clips";
}

int ListClips(TProgramShell& Shell, const std::vector<std::string>& Archives, bool Json) {
    return ListEach(Archives, Json, [&](const std::string& Archive) {
        TSalvageListed Listed;
        const bool Read =
            Json ? PrintSalvageJson(Shell, Archive, std::cout, Listed)
                 : Shell.Attempt(Archive, [&] { Listed = PrintSalvageTable(Archive, std::cout); });
        if (!Read)
            return false;
        // Said as writing would say it, after the listing that shows why: a script that lists
        // first learns what writing would make of the file.
        if (Listed.Clips == 0)
            Shell.Report(Archive, snf::NoClipMessage);
        else if (Listed.StoppedAt)
            Shell.Report(Archive, StoppedWords(*Listed.StoppedAt));
        return Listed.Clips != 0 && !Listed.StoppedAt;
    });
}

// Where a stop landed: the byte of the archive, and the clip being written or the last one
// done, so that the user knows what is on the disk.
std::string InterruptedAt(const snf::TSalvageRun& Run) {
    const std::int64_t At = Run.Writing ? Run.ClipStart : Run.Done;
    const std::string Clip = Run.Writing      ? ", in clip " + std::to_string(Run.Clips)
                             : Run.Clips != 0 ? ", after clip " + std::to_string(Run.Clips)
                                              : ", before any clip";
    return "interrupted at byte " + snf::GroupedCount(At) + " of " +
           snf::GroupedCount(Run.FileSize) + Clip;
}

// Writes one archive's clips; reports what went wrong and says whether all was whole.
bool SalvageOne(TProgramShell& Shell, const std::string& Archive, snf::TUnpackOptions Options,
                bool ShowProgress) {
    TWritingRun Writing(std::move(Options), ShowProgress, TBarCount::Kibibytes);
    snf::TSalvageRun Run;
    const bool Done = Shell.Attempt(
        Archive, [&] { snf::SalvageArchive(Archive, Writing.Options(), Writing.Progress(), Run); },
        Writing.Hooks([&] { return InterruptedAt(Run); }));
    if (!Done)
        return false;
    Writing.Clear();
    if (Run.StoppedAt) {
        Shell.Report(Archive, StoppedWords(*Run.StoppedAt));
        return false;
    }
    if (!Run.CutShort)
        return true;
    // Written as far as the file goes, which is all there is of it; said, as it is incomplete.
    Shell.Report(Archive, "clip " + std::to_string(Run.Clips) + ": cut short: its RIFF size says " +
                              snf::GroupedCount(Run.CutShort->Claimed) + " bytes, the file holds " +
                              snf::GroupedCount(Run.CutShort->Length) + " of them");
    return false;
}

} // namespace

int SalvageArchives(TProgramShell& Shell, const TSplitArguments& Arguments) {
    if (Arguments.List)
        return ListClips(Shell, Arguments.Archives, Arguments.Json);

    snf::TUnpackOptions Options;
    Options.Directory = Arguments.Directory;
    Options.KeepOldFiles = Arguments.KeepOldFiles;
    if (Arguments.Verbose)
        Options.OnWritten = [](const std::string& Name) { std::cout << QuoteName(Name) << '\n'; };
    const bool ShowProgress = !Arguments.Quiet && rtl::IsTerminal(stderr);
    return WriteEach(Shell, Arguments.Archives, [&](const std::string& Archive) {
        return SalvageOne(Shell, Archive, Options, ShowProgress);
    });
}

} // namespace cli
