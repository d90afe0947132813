// snfsplit: the command-line companion of the window program. Same unpacker, same folders,
// same files and messages; made for scripts and batches.
#include "cli/ProgramShell.h"
#include "cli/ProgressTracker.h"
#include "cli/QuoteName.h"
#include "rtl/Console.h"
#include "rtl/SysUtils.h"
#include "snf/ArchiveCheck.h"
#include "snf/ChosenEntries.h"
#include "snf/UnpackArchive.h"
#include "snfsplit/ArchiveJson.h"
#include "snfsplit/EachArchive.h"
#include "snfsplit/EntryTable.h"
#include "snfsplit/SalvageRun.h"
#include "snfsplit/ShownPerKind.h"
#include "snfsplit/SplitArguments.h"
#include "snfsplit/WritingRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using cli::ExitFailed;
using cli::ExitOk;
using cli::ListEach;
using cli::WriteEach;

cli::TProgramShell Shell("snfsplit");

// Windows has no man: the packages put the manual as text beside the program.
#ifdef _WIN32
constexpr const char* ManualName = "snfsplit.txt, beside snfsplit.exe";
#else
constexpr const char* ManualName = "\"man snfsplit\"";
#endif

// The example names show the system's own separator.
std::string UsageText() {
    const std::string Sep(1, rtl::PathDelim);
    return R"(Usage: snfsplit [OPTION]... ARCHIVE...
Splits each SNF archive into numbered .wav files in a folder named after the archive with
"__" appended: speech.snf gives speech.snf__)" +
           Sep + "1.wav, speech.snf__" + Sep + R"(2.wav, ...

  -C, --directory=DIR   make each archive's folder in DIR, not beside the archive
  -e, --entries=LIST    only these entries, in this order: 3 or 1,4-6
  -j, --jobs=N          write entry files with N workers (default: the cores, up to 8)
  -k, --keep-old-files  leave entry files that exist as they are
  -O, --to-stdout       write the entries' bytes to stdout, no files
  -l, --list            print each archive's entries and write nothing
  -t, --test            check each archive, write nothing; status 1 on a problem
      --json            with -l or -t: a line of JSON per archive
      --salvage         find each clip by its own WAV header, not by the offsets
  -v, --verbose         print each file written
  -q, --quiet           no progress bar, even on a terminal
  -h, --help            show this help and exit
      --version         show the version and exit

Exit status: 0 all done, 1 any archive failed, 2 wrong usage. More in )" +
           ManualName + ".\n";
}

int ListEntries(const std::string& Archive, bool Json) {
    const bool Read =
        Json ? cli::PrintJsonLine(Shell, Archive, [&] { return cli::ListJson(Archive); })
             : Shell.Attempt(Archive, [&] {
                   cli::PrintEntryTable(Archive, std::cout, [&](const std::string& Why) {
                       Shell.Report(Archive, "not an SNF archive: " + Why);
                   });
               });
    return Read ? ExitOk : ExitFailed;
}

// "5 entries, 3 sounds, 2 not sounds, 1 problem"; the non-sounds only where there are some.
std::string CheckSummary(const snf::TArchiveCheck& Check) {
    const auto Count = [](std::size_t N, const char* One, const char* Many) {
        return std::to_string(N) + " " + (N == 1 ? One : Many);
    };
    std::string Text =
        Count(Check.EntryCount, "entry", "entries") + ", " + Count(Check.Sounds, "sound", "sounds");
    if (Check.NotSounds != 0)
        Text += ", " + Count(Check.NotSounds, "not a sound", "not sounds");
    return Text + ", " +
           (Check.Problems.empty() ? std::string("no problems")
                                   : Count(Check.Problems.size(), "problem", "problems"));
}

// Each problem on a line of stderr, then the summary on stdout unless Quiet; with Json, all of
// it in the archive's line of JSON instead. Failed when the archive cannot be read or has any
// problem.
int TestArchive(const std::string& Archive, bool Quiet, bool Json) {
    bool Clean = false;
    if (Json) {
        const bool Read = cli::PrintJsonLine(Shell, Archive, [&] {
            snf::TArchiveCheck Check;
            std::string Line = cli::TestJson(Archive, Check);
            Clean = Check.Problems.empty();
            return Line;
        });
        return Read && Clean ? ExitOk : ExitFailed;
    }
    const bool Read = Shell.Attempt(Archive, [&] {
        const snf::TArchiveCheck Check = snf::CheckArchive(Archive);
        // A file of another kind: said once, and its problems only by example.
        cli::TShownPerKind Shown;
        if (!Check.NotArchive.empty()) {
            Shell.Report(Archive, "not an SNF archive: " + Check.NotArchive);
            Shown = cli::TShownPerKind(cli::ShownOfEachKind);
        }
        for (const snf::TProblem& Problem : Check.Problems)
            if (Shown.Shows(snf::ProblemCode(Problem.Kind)))
                Shell.Report(Archive,
                             Problem.Entry == 0
                                 ? Problem.Words
                                 : "entry " + std::to_string(Problem.Entry) + ": " + Problem.Words);
        for (const std::string& LeftOut : Shown.LeftOutLines())
            Shell.Report(Archive, LeftOut);
        if (!Quiet)
            std::cout << cli::QuoteName(Archive) << ": " << CheckSummary(Check) + "\n";
        Clean = Check.Problems.empty();
    });
    return Read && Clean ? ExitOk : ExitFailed;
}

// 1st, 2nd, 3rd, 4th, ..., 11th, 12th, 13th, ..., 21st.
std::string Ordinal(std::uint64_t N) {
    const std::uint64_t Tens = N % 100, Ones = N % 10;
    const char* Suffix = (Tens >= 11 && Tens <= 13) ? "th"
                         : Ones == 1                ? "st"
                         : Ones == 2                ? "nd"
                         : Ones == 3                ? "rd"
                                                    : "th";
    return std::to_string(N) + Suffix;
}

// Stopped while no archive was being unpacked: nothing is cut short, no entry to name.
// Where a stop landed, in the numbers the user chose: the entry's own number and, with -e,
// its place among the chosen ones, so that the rest can be asked for again.
std::string InterruptedAt(const cli::TProgressTracker& Progress,
                          const std::vector<snf::TEntryRange>& Entries) {
    const std::uint64_t Done = static_cast<std::uint64_t>(Progress.Position());
    if (Entries.empty())
        return "entry " + std::to_string(Done + 1) + " of " + std::to_string(Progress.Max());
    return "entry " + std::to_string(snf::ChosenEntryAt(Entries, Done)) + " (the " +
           Ordinal(Done + 1) + " of " + std::to_string(Progress.Max()) + " chosen)";
}

// Unpacks one archive; reports its failure and says whether it succeeded. A stop request
// ends the process here, once the entry it cut short is gone.
bool Unpack(const std::string& Archive, const snf::TUnpackOptions& Options, bool ShowProgress) {
    cli::TWritingRun Run(Options, ShowProgress);
    return Shell.Attempt(
        Archive, [&] { snf::UnpackArchive(Archive, Run.Options(), Run.Progress()); },
        Run.Hooks(
            [&] { return "interrupted at " + InterruptedAt(Run.Progress(), Options.Entries); }));
}

void PrintWritten(const std::string& EntryName) {
    std::cout << cli::QuoteName(EntryName) << '\n';
}

snf::TUnpackOptions MakeUnpackOptions(const cli::TSplitArguments& Arguments) {
    snf::TUnpackOptions Options;
    Options.Directory = Arguments.Directory;
    Options.KeepOldFiles = Arguments.KeepOldFiles;
    Options.Entries = Arguments.Entries;
    // Beyond eight the copies gain little, and one folder takes one new name at a time.
    Options.Jobs = Arguments.Jobs != 0 ? Arguments.Jobs : std::min(rtl::UsableCores(), 8U);
    if (Arguments.ToStdout)
        Options.WriteOut = [](const char* Bytes, std::size_t Count) {
            Shell.WriteStdout(Bytes, Count);
        };
    else if (Arguments.Verbose)
        Options.OnWritten = PrintWritten;
    return Options;
}

} // namespace

int main(int argc, char** argv) {
    rtl::UseUtf8Output();
    cli::TSplitArguments Options;
    if (const std::string Why =
            cli::ParseSplitArguments(rtl::CommandLineArguments(argc, argv), Options);
        !Why.empty())
        return Shell.UsageError(Why);
    if (Options.Help) {
        std::cout << UsageText();
        return Shell.Finish(ExitOk);
    }
    if (Options.Version) {
        std::cout << "snfsplit " SNF_VERSION "\n";
        return Shell.Finish(ExitOk);
    }
    if (Options.Salvage)
        return Shell.Finish(cli::SalvageArchives(Shell, Options));
    if (Options.Test) {
        int Status = ExitOk;
        for (const std::string& Archive : Options.Archives)
            if (TestArchive(Archive, Options.Quiet, Options.Json) != ExitOk)
                Status = ExitFailed;
        return Shell.Finish(Status);
    }
    if (Options.List)
        return Shell.Finish(
            ListEach(Options.Archives, Options.Json, [&](const std::string& Archive) {
                return ListEntries(Archive, Options.Json) == ExitOk;
            }));

    const bool ShowProgress = !Options.Quiet && rtl::IsTerminal(stderr);
    const snf::TUnpackOptions UnpackOptions = MakeUnpackOptions(Options);
    return Shell.Finish(WriteEach(Shell, Options.Archives, [&](const std::string& Archive) {
        return Unpack(Archive, UnpackOptions, ShowProgress);
    }));
}
