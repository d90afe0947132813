// What the command line shows around a run that writes entry files, unpacking or salvaging:
// the bar on a terminal (or nothing), each name written on a line of its own rather than after
// the bar, and, on a failure, the entry file it cut short and removed.
#pragma once

#include "cli/ProgramShell.h"
#include "cli/ProgressTracker.h"
#include "cli/TerminalProgress.h"
#include "snf/UnpackOptions.h"

#include <functional>
#include <string>

namespace cli {

class TWritingRun {
public:
    // Options as the user chose them; ShowProgress for the bar, counting Count.
    TWritingRun(snf::TUnpackOptions Options, bool ShowProgress,
                TBarCount Count = TBarCount::Entries);
    TWritingRun(const TWritingRun&) = delete;
    TWritingRun& operator=(const TWritingRun&) = delete;

    // The options to run with: the names written and the cut entry come through here.
    const snf::TUnpackOptions& Options() const { return FOptions; }
    // The bar, or the silent tracker: either tells where a stop landed.
    TProgressTracker& Progress() { return FShowProgress ? FBar : FSilent; }
    // The hooks for TProgramShell::Attempt: the bar wiped before any message, the cut entry
    // named after a failure's, and StopWords for a stop.
    TProgramShell::TAttemptHooks Hooks(std::function<std::string()> StopWords);
    // Wipes the bar, once the run is done.
    void Clear() { FBar.Clear(); }

private:
    TProgressTracker FSilent;
    TTerminalProgress FBar;
    bool FShowProgress;
    snf::TUnpackOptions FOptions;
    std::string FCutEntry;
};

} // namespace cli
