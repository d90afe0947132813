// snfsplit: the command-line companion of the window program. Same unpacker, same folders,
// same files and messages; made for scripts and batches.
#include "cli/EntryTable.h"
#include "cli/FlushStdout.h"
#include "cli/QuoteName.h"
#include "cli/SilentProgress.h"
#include "cli/TerminalProgress.h"
#include "rtl/Console.h"
#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "unpack/UnpackArchive.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// The example names show the system's own separator.
std::string UsageText() {
    const std::string Sep(1, rtl::PathDelim);
    return R"(Usage: snfsplit [--quiet] ARCHIVE...
       snfsplit --list ARCHIVE
Splits each SNF archive into numbered .wav files in a folder beside it, named after the
archive with "__" appended: speech.snf gives speech.snf__)" +
           Sep + "1.wav, speech.snf__" + Sep + R"(2.wav, ...

  -q, --quiet    no progress bar, even on a terminal
  -l, --list     print the entry table (entry, offset, length) and write nothing;
                 entries that would fail are marked with their error
  -h, --help     show this help and exit
      --version  show the version and exit

Failures are reported one line each on stderr; the remaining archives are still done.
Exit status: 0 all archives unpacked, 1 any failed, 2 wrong usage.
)";
}

struct TOptions {
    bool Quiet = false;
    bool List = false;
    bool Help = false;
    bool Version = false;
    std::vector<std::string> Archives;
};

int UsageError(const std::string& Why) {
    std::cerr << "snfsplit: " << Why << "\nTry 'snfsplit --help' for more information.\n";
    return ExitUsage;
}

// Returns the empty string when the arguments make sense, otherwise why they don't.
std::string ParseArguments(const std::vector<std::string>& Arguments, TOptions& Options) {
    bool OptionsEnded = false;
    for (std::size_t I = 1; I < Arguments.size(); ++I) {
        const std::string_view Arg = Arguments[I];
        if (OptionsEnded || Arg.size() < 2 || Arg[0] != '-')
            Options.Archives.emplace_back(Arg);
        else if (Arg == "--")
            OptionsEnded = true;
        else if (Arg == "-q" || Arg == "--quiet")
            Options.Quiet = true;
        else if (Arg == "-l" || Arg == "--list")
            Options.List = true;
        else if (Arg == "-h" || Arg == "--help")
            Options.Help = true;
        else if (Arg == "--version")
            Options.Version = true;
        else
            return "unknown option " + QuoteName(Arg, true);
    }
    if (Options.Help || Options.Version)
        return {};
    if (Options.Archives.empty())
        return "no archive given";
    if (Options.List && Options.Archives.size() != 1)
        return "--list takes exactly one archive";
    return {};
}

void ReportFailure(const std::string& Archive, const std::string& Message) {
    std::cerr << "snfsplit: " << QuoteName(Archive) << ": " << Message << '\n';
}

// Output that did not reach stdout fails the run, whatever it did besides.
int Finish(int Status) {
    if (const std::string Why = FlushStdout(); !Why.empty()) {
        std::cerr << "snfsplit: " << Why << '\n';
        return ExitFailed;
    }
    return Status;
}

int ListEntries(const std::string& Archive) {
    try {
        PrintEntryTable(Archive, std::cout);
        return ExitOk;
    } catch (const rtl::Exception& E) {
        ReportFailure(Archive, ShownMessage(E));
        return ExitFailed;
    }
}

// Stopped while no archive was being unpacked: nothing is cut short, no entry to name.
[[noreturn]] void EndBetweenArchives() {
    std::cerr << "snfsplit: interrupted\n";
    rtl::EndByInterrupt();
}

// Unpacks one archive; reports its failure and says whether it succeeded. A stop request
// ends the process here, once the entry it cut short is gone.
bool Unpack(const std::string& Archive, bool ShowProgress) {
    TSilentProgress Silent;
    TTerminalProgress Bar(stderr);
    IProgressDisplay& Progress = ShowProgress ? static_cast<IProgressDisplay&>(Bar) : Silent;
    try {
        unpack::UnpackArchive(Archive, Progress);
        return true;
    } catch (const rtl::EInterrupted&) {
        Bar.Clear();
        std::cerr << "snfsplit: " << QuoteName(Archive) << ": interrupted at entry "
                  << Progress.Position() + 1 << " of " << Progress.Max() << '\n';
        rtl::EndByInterrupt();
    } catch (const rtl::Exception& E) {
        Bar.Clear();
        ReportFailure(Archive, ShownMessage(E));
    } catch (const std::exception& E) { // out of memory and the like: still one line, go on
        Bar.Clear();
        ReportFailure(Archive, E.what());
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    rtl::UseUtf8Output();
    TOptions Options;
    if (const std::string Why = ParseArguments(rtl::CommandLineArguments(argc, argv), Options);
        !Why.empty())
        return UsageError(Why);
    if (Options.Help) {
        std::cout << UsageText();
        return Finish(ExitOk);
    }
    if (Options.Version) {
        std::cout << "snfsplit " SNF_VERSION "\n";
        return Finish(ExitOk);
    }
    if (Options.List)
        return Finish(ListEntries(Options.Archives.front()));

    // Only while unpacking: a stop must not leave a half-written entry that looks whole.
    rtl::CatchInterrupts();
    const bool ShowProgress = !Options.Quiet && rtl::IsTerminal(stderr);
    int Status = ExitOk;
    for (const std::string& Archive : Options.Archives) {
        if (rtl::InterruptRequested())
            EndBetweenArchives();
        if (!Unpack(Archive, ShowProgress))
            Status = ExitFailed;
    }
    if (rtl::InterruptRequested())
        EndBetweenArchives();
    return Finish(Status);
}
