/*
 * Routes the unpacker's callbacks through this object, so the bar and the failure note follow the
 * run. The callbacks capture its address, so it must outlive any use of its options or hooks.
 */
#include "snfsplit/WritingRun.h"

#include "cli/QuoteName.h"

#include <cstdio>
#include <utility>

namespace cli {

TWritingRun::TWritingRun(snf::TUnpackOptions Options, bool ShowProgress, TBarCount Count)
    : FBar(stderr, Count), FShowProgress(ShowProgress), FOptions(std::move(Options)) {
    // The capture copies the caller's callback before the assignment replaces it, so the wrapper
    // never calls itself.
    if (FOptions.OnWritten)
        FOptions.OnWritten = [this, Print = FOptions.OnWritten](const std::string& Name) {
            FBar.Clear();
            Print(Name);
        };
    FOptions.OnCutEntryRemoved = [this](const std::string& Name) { FCutEntry = Name; };
}

TProgramShell::TAttemptHooks TWritingRun::Hooks(std::function<std::string()> StopWords) {
    TProgramShell::TAttemptHooks Hooks;
    Hooks.Tidy = [this] { FBar.Clear(); };
    Hooks.StopWords = std::move(StopWords);
    Hooks.FailureNote = [this] {
        return FCutEntry.empty() ? ""
                                 : "; " + QuoteName(FCutEntry) + " removed, as it was cut short";
    };
    return Hooks;
}

} // namespace cli
