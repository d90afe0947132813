// snfjoin: builds an SNF archive from files, the inverse of snfsplit. Same engine, same
// messages, same exit statuses; made for putting an edited set of clips back together.
#include "cli/ProgramShell.h"
#include "cli/ProgressTracker.h"
#include "cli/QuoteName.h"
#include "cli/TerminalProgress.h"
#include "rtl/Console.h"
#include "rtl/Interrupt.h"
#include "rtl/SysUtils.h"
#include "snf/EntryFolder.h"
#include "snf/JoinArchive.h"
#include "snfjoin/JoinArguments.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using cli::ExitFailed;
using cli::ExitOk;

cli::TProgramShell Shell("snfjoin");

// Windows has no man: the packages put the manual as text beside the program.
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

Exit status: 0 archive written, 1 failed, 2 wrong usage. See )"
#ifdef _WIN32
                              "snfjoin.txt, beside snfjoin.exe"
#else
                              "snfjoin(1)"
#endif
                              ".\n";

// One folder stands for its numbered entry files; anything else is the list of files itself.
snf::TEntryFiles EntryFiles(const std::vector<std::string>& Inputs) {
    if (Inputs.size() == 1 && rtl::DirectoryExists(Inputs.front()))
        return snf::NumberedEntryFiles(Inputs.front());
    return Inputs;
}

// Builds the archive; reports a failure and says whether it succeeded. A stop request ends
// the process here, once the temporary file is gone.
bool Join(const cli::TJoinArguments& Options, bool ShowProgress) {
    cli::TProgressTracker Silent;
    cli::TTerminalProgress Bar(stderr);
    cli::TProgressTracker& Progress = ShowProgress ? Bar : Silent;
    const auto Build = [&] {
        const snf::TEntryFiles Files = EntryFiles(Options.Inputs);
        snf::JoinArchive(Options.Archive, Files, Options.Force, Progress);
        Bar.Clear();
        if (Options.Verbose)
            for (std::size_t K = 0; K < Files.Count(); ++K)
                std::cout << cli::QuoteName(Files.Name(K)) << '\n';
    };
    return Shell.Attempt(Options.Archive, Build,
                         {.Tidy = [&] { Bar.Clear(); },
                          .StopWords = [] { return std::string("interrupted, nothing written"); },
                          .FailureNote = {},
                          .OnFailed = {}});
}

} // namespace

int main(int argc, char** argv) {
    rtl::UseUtf8Output();
    cli::TJoinArguments Options;
    if (const std::string Why =
            cli::ParseJoinArguments(rtl::CommandLineArguments(argc, argv), Options);
        !Why.empty())
        return Shell.UsageError(Why);
    if (Options.Help) {
        std::cout << UsageText;
        return Shell.Finish(ExitOk);
    }
    if (Options.Version) {
        std::cout << "snfjoin " SNF_VERSION "\n";
        return Shell.Finish(ExitOk);
    }
    // A stop must never leave a temporary file behind, nor half an archive.
    rtl::CatchInterrupts();
    const bool ShowProgress = !Options.Quiet && rtl::IsTerminal(stderr);
    return Shell.Finish(Join(Options, ShowProgress) ? ExitOk : ExitFailed);
}
