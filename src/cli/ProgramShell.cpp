/*
 * Words failures on stderr behind the program's name and turns them into results: an exit status,
 * false, or an exception. Attempt catches what a piece of work throws and passes the message
 * through Report. WriteStdout and Finish share FStdoutLost, so that a loss already thrown by the
 * one is not printed again by the other.
 */
#include "cli/ProgramShell.h"

#include "cli/FlushStdout.h"
#include "cli/QuoteName.h"
#include "rtl/Exception.h"
#include "rtl/Interrupt.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace cli {

int TProgramShell::UsageError(const std::string& Why) const {
    std::cerr << FProgram << ": " << Why << "\nTry '" << FProgram
              << " --help' for more information.\n";
    return ExitUsage;
}

void TProgramShell::Report(const std::string& What) const {
    std::cout.flush();
    std::cerr << FProgram << ": " << What << '\n';
}

void TProgramShell::Report(const std::string& Subject, const std::string& What) const {
    Report(QuoteName(Subject) + ": " + What);
}

bool TProgramShell::Attempt(const std::string& Subject, const std::function<void()>& Work,
                            const TAttemptHooks& Hooks) const {
    // Tidy runs before the message is written, OnFailed after it. FailureNote is asked once, so
    // both wordings carry the same note.
    const auto Fail = [&](const std::string& Shown, const std::string& AsItIs) {
        if (Hooks.Tidy)
            Hooks.Tidy();
        const std::string Note = Hooks.FailureNote ? Hooks.FailureNote() : std::string();
        Report(Subject, Shown + Note);
        if (Hooks.OnFailed)
            Hooks.OnFailed(AsItIs + Note);
    };
    // Handlers are tried from the top, so a type derived from a later one must stay above it.
    try {
        Work();
        return true;
    } catch (const rtl::EInterrupted&) {
        if (Hooks.Tidy)
            Hooks.Tidy();
        Report(Subject, Hooks.StopWords ? Hooks.StopWords() : std::string("interrupted"));
        rtl::EndByInterrupt();
    } catch (const rtl::EOtherFileError& E) { // about another file, so said of it
        if (Hooks.Tidy)
            Hooks.Tidy();
        Report(E.FileName(), E.Why());
        if (Hooks.OnFailed)
            Hooks.OnFailed(E.FileName() + ": " + E.Why());
    } catch (const rtl::Exception& E) {
        Fail(ShownMessage(E), ShownMessage(E, TNames::AsTheyAre));
    } catch (const std::exception& E) { // out of memory and the like: still one line, go on
        Fail(E.what(), E.what());
    }
    return false;
}

// Fails as GNU tools do, with the system's reason: "write error: No space left on device".
void TProgramShell::WriteStdout(const char* Bytes, std::size_t Count) {
    // Cleared so that an error left by an earlier call is not given as the reason.
    errno = 0;
    if (std::fwrite(Bytes, 1, Count, stdout) == Count)
        return;
    // Kept before the string work below, which may change errno.
    const int Reason = errno;
    FStdoutLost = true;
    throw rtl::Exception(Reason == 0 ? std::string("write error")
                                     : std::string("write error: ") + std::strerror(Reason));
}

int TProgramShell::Finish(int Status) {
    const std::string Why = FlushStdout();
    if (Why.empty())
        return Status;
    // A second call stays silent too, as the flag is set below.
    if (!FStdoutLost)
        std::cerr << FProgram << ": " << Why << '\n';
    FStdoutLost = true;
    return ExitFailed;
}

} // namespace cli
