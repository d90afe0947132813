// snf-unpack.exe's options, as a script or the command prompt runs it: each ends the program
// before any window, its text on stdout or stderr and the status telling how it went.
#include "support/RunProgram.h"
#include "window/WindowArguments.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramRun, OptionsPrintAndEndWithTheirStatus) {
    window::TWindowArguments AskedForHelp;
    AskedForHelp.Action = window::TWindowAction::Help;
    const std::string Help = window::AnswerTo(AskedForHelp)->Text;
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        int Status;
        std::string OutStart; // stdout begins with this
        std::string Err;
    } Cases[] = {
        // The same help as on Linux, whole.
        {"--help", {"--help"}, 0, Help, ""},
        {"-h among archives", {"x.snf", "-h"}, 0, "Usage: snf-unpack [ARCHIVE]...\n", ""},
        {"/?", {"/?"}, 0, "Usage: snf-unpack [ARCHIVE]...\n", ""},
        {"--version", {"--version"}, 0, "snf-unpack " SNF_VERSION "\n", ""},
        {"an unknown option",
         {"--bogus"},
         2,
         "",
         "snf-unpack: unknown option '--bogus' (see --help)\n"},
        {"an unknown short option before --help",
         {"-x", "--help"},
         2,
         "",
         "snf-unpack: unknown option '-x' (see --help)\n"},
        {"an unknown option holding an escape, quoted as snfsplit quotes names",
         {"--\033[31mred"},
         2,
         "",
         "snf-unpack: unknown option '--'$'\\033''[31mred' (see --help)\n"},
        // As on Linux: no archive has an empty name, and no window opens for one.
        {"an empty name",
         {"x.snf", ""},
         2,
         "",
         "snf-unpack: an archive's name is empty (see --help)\n"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TProgramRun Run = RunProgram(SNF_UNPACK_PATH, Case.Args);
        EXPECT_EQ(Run.ExitStatus, Case.Status);
        EXPECT_EQ(Run.Out.substr(0, Case.OutStart.size()), Case.OutStart);
        EXPECT_EQ(Run.Out.empty(), Case.OutStart.empty()) << Run.Out;
        EXPECT_EQ(Run.Err, Case.Err);
    }
}

} // namespace
