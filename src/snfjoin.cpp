// snfjoin: builds an SNF archive from files, the inverse of snfsplit. Same engine, same
// messages, same exit statuses; made for putting an edited set of clips back together.
#include "cli/FlushStdout.h"
#include "cli/GetoptArgv.h"
#include "cli/ProgressTracker.h"
#include "cli/QuoteName.h"
#include "cli/TerminalProgress.h"
#include "cli/Wildcards.h"
#include "rtl/Console.h"
#include "rtl/Exception.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "unpack/EntryFolder.h"
#include "unpack/InputError.h"
#include "unpack/JoinArchive.h"

#include <getopt.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

const char* const UsageText = R"(Usage: snfjoin [OPTION]... ARCHIVE FILE...
       snfjoin [OPTION]... ARCHIVE FOLDER
Builds the SNF archive ARCHIVE from the files in the order given, or from the FOLDER's
1.wav, 2.wav, ... in numeric order (the folder snfsplit makes; a symbolic link in it is
refused). Nothing is written unless the whole archive is; an input written to while it
is copied fails the run ("file changed as we read it").

  -f, --force    replace an existing ARCHIVE: only a regular file, or the file that a
                 symbolic link there leads to (the link stays); its permissions are kept
  -q, --quiet    no progress bar, even on a terminal
  -v, --verbose  print each file that went into the archive, one a line
  -h, --help     show this help and exit
      --version  show the version and exit

Exit status: 0 archive written, 1 failed, 2 wrong usage. See snfjoin(1).
)";

struct TOptions {
    bool Force = false;
    bool Quiet = false;
    bool Verbose = false;
    bool Help = false;
    bool Version = false;
    std::string Archive;
    std::vector<std::string> Inputs;
};

int UsageError(const std::string& Why) {
    std::cerr << "snfjoin: " << Why << "\nTry 'snfjoin --help' for more information.\n";
    return ExitUsage;
}

// Returns the empty string when the arguments make sense, otherwise why they don't.
std::string ParseArguments(std::vector<std::string> Arguments, TOptions& Options) {
    enum { VersionOption = 0x100 };
    static const option LongOptions[] = {{"force", no_argument, nullptr, 'f'},
                                         {"quiet", no_argument, nullptr, 'q'},
                                         {"verbose", no_argument, nullptr, 'v'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {"version", no_argument, nullptr, VersionOption},
                                         {nullptr, 0, nullptr, 0}};
    TGetoptArgv Argv(std::move(Arguments));
    const int Argc = Argv.Argc();
    opterr = 0; // our own one-line messages, not getopt's
    optind = 0; // a fresh scan, whatever ran before
    for (int Option;
         (Option = getopt_long(Argc, Argv.Argv(), "fqvh", LongOptions, nullptr)) != -1;) {
        switch (Option) {
        case 'f':
            Options.Force = true;
            break;
        case 'q':
            Options.Quiet = true;
            break;
        case 'v':
            Options.Verbose = true;
            break;
        case 'h':
            Options.Help = true;
            break;
        case VersionOption:
            Options.Version = true;
            break;
        default:
            // A short option is known by its letter; a long one only by the argument itself.
            if (optopt != 0)
                return "unknown option " +
                       QuoteName(std::string{'-', static_cast<char>(optopt)}, true);
            return "unknown option " + QuoteName(Argv[optind - 1], true);
        }
    }
    if (Options.Help || Options.Version)
        return {};
    if (optind >= Argc)
        return "no archive given";
    Options.Archive = Argv[optind];
    for (int I = optind + 1; I < Argc; ++I)
        Options.Inputs.emplace_back(Argv[I]);
    // Windows passes "*.wav" on as it is; the archive is a name to make, never a pattern.
    Options.Inputs = ExpandWildcards(Options.Inputs);
    if (Options.Inputs.empty())
        return "no file or folder given";
    return {};
}

// Output that did not reach stdout fails the run, whatever it did besides.
int Finish(int Status) {
    if (const std::string Why = FlushStdout(); !Why.empty()) {
        std::cerr << "snfjoin: " << Why << '\n';
        return ExitFailed;
    }
    return Status;
}

// One folder stands for its numbered entry files; anything else is the list of files itself.
unpack::TEntryFiles EntryFiles(const std::vector<std::string>& Inputs) {
    if (Inputs.size() == 1 && rtl::DirectoryExists(Inputs.front()))
        return unpack::NumberedEntryFiles(Inputs.front());
    return Inputs;
}

// Builds the archive; reports a failure and says whether it succeeded. A stop request ends
// the process here, once the temporary file is gone.
bool Join(const TOptions& Options, bool ShowProgress) {
    TProgressTracker Silent;
    TTerminalProgress Bar(stderr);
    TProgressTracker& Progress = ShowProgress ? Bar : Silent;
    const std::string Shown = QuoteName(Options.Archive);
    try {
        const unpack::TEntryFiles Files = EntryFiles(Options.Inputs);
        unpack::JoinArchive(Options.Archive, Files, Options.Force, Progress);
        Bar.Clear();
        if (Options.Verbose)
            for (std::size_t K = 0; K < Files.Count(); ++K)
                std::cout << QuoteName(Files.Name(K)) << '\n';
        return true;
    } catch (const rtl::EInterrupted&) {
        Bar.Clear();
        std::cerr << "snfjoin: " << Shown << ": interrupted, nothing written\n";
        rtl::EndByInterrupt();
    } catch (const unpack::EInputError& E) { // about one input, so said of it
        Bar.Clear();
        std::cerr << "snfjoin: " << QuoteName(E.FileName()) << ": " << E.Why() << '\n';
    } catch (const rtl::Exception& E) {
        Bar.Clear();
        std::cerr << "snfjoin: " << Shown << ": " << ShownMessage(E) << '\n';
    } catch (const std::exception& E) { // out of memory and the like: still one line
        Bar.Clear();
        std::cerr << "snfjoin: " << Shown << ": " << E.what() << '\n';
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
        std::cout << UsageText;
        return Finish(ExitOk);
    }
    if (Options.Version) {
        std::cout << "snfjoin " SNF_VERSION "\n";
        return Finish(ExitOk);
    }
    // A stop must never leave a temporary file behind, nor half an archive.
    rtl::CatchInterrupts();
    const bool ShowProgress = !Options.Quiet && rtl::IsTerminal(stderr);
    return Finish(Join(Options, ShowProgress) ? ExitOk : ExitFailed);
}
