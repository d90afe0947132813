// Output that cannot be written fails the run with one line, as in GNU tools.
#include "SnfsplitRun.h"

namespace snftest {
namespace {

// Output that cannot be written is an error, as in GNU tools: one line on stderr, status 1.
struct TOutputErrorCase {
    std::string Name;
    std::vector<std::string> Args; // "ARCHIVE" stands for a small archive, "BIG" for 1 MiB
    TStdout Out;
    std::string Err;
};

void PrintTo(const TOutputErrorCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class OutputErrorTest : public testing::TestWithParam<TOutputErrorCase> {};

TEST_P(OutputErrorTest, ReportsTheWriteErrorAndFails) {
    const TOutputErrorCase& Case = GetParam();
    const TTempDir Dir;
    WriteRawArchive(Dir.Path("a.snf"), PackedArchive({"one", "two"}));
    WriteRawArchive(Dir.Path("big.snf"), PackedArchive({std::string(1 << 20, 'b')}));
    std::vector<std::string> Args = Case.Args;
    for (std::string& Arg : Args)
        if (Arg == "ARCHIVE")
            Arg = Dir.Path("a.snf");
        else if (Arg == "BIG")
            Arg = Dir.Path("big.snf");
    std::string Err = Case.Err;
    if (const std::size_t At = Err.find("BIG"); At != std::string::npos)
        Err.replace(At, 3, Dir.Path("big.snf"));
    const TProgramRun Run = RunProgram(SNFSPLIT_PATH, Args, Case.Out);
    EXPECT_EQ(Run.ExitStatus, 1);
    EXPECT_EQ(Run.Err, Err);
}

std::vector<TOutputErrorCase> OutputErrorCases() {
    const std::string BadFile = "snfsplit: write error: Bad file descriptor\n";
#ifdef _WIN32
    // Windows' C run-time may fail while lines are still being written, not at the final
    // flush, and then keeps no reason for it.
    const std::string BadFileMidway = "snfsplit: write error\n";
#else
    const std::string BadFileMidway = BadFile;
#endif
    std::vector<TOutputErrorCase> Cases{
        {"HelpReadOnly", {"--help"}, TStdout::ReadOnly, BadFile},
        {"ListReadOnly", {"--list", "ARCHIVE"}, TStdout::ReadOnly, BadFile},
        {"ToStdoutReadOnly", {"-O", "ARCHIVE"}, TStdout::ReadOnly, BadFile},
        {"VerboseReadOnly", {"-v", "ARCHIVE"}, TStdout::ReadOnly, BadFileMidway},
    };
#ifndef _WIN32 // no full device to write to
    const std::string DiskFull = "snfsplit: write error: No space left on device\n";
    Cases.push_back({"HelpDiskFull", {"--help"}, TStdout::DiskFull, DiskFull});
    Cases.push_back({"VersionDiskFull", {"--version"}, TStdout::DiskFull, DiskFull});
    Cases.push_back({"ListDiskFull", {"--list", "ARCHIVE"}, TStdout::DiskFull, DiskFull});
    Cases.push_back({"ToStdoutDiskFull", {"-O", "ARCHIVE"}, TStdout::DiskFull, DiskFull});
    // Bytes beyond stdout's buffer fail during the copy: the archive is named, once.
    Cases.push_back({"ToStdoutDiskFullMidway",
                     {"-O", "BIG"},
                     TStdout::DiskFull,
                     "snfsplit: BIG: write error: No space left on device\n"});
    // A reader gone for good: told once, and no further archive is read for it.
    Cases.push_back({"ToStdoutClosedPipeSeveralArchives",
                     {"-O", "BIG", "BIG", "BIG", "nosuch.snf"},
                     TStdout::ClosedPipe,
                     "snfsplit: BIG: write error: Broken pipe\n"});
    Cases.push_back({"ListClosedPipe",
                     {"--list", "ARCHIVE"},
                     TStdout::ClosedPipe,
                     "snfsplit: write error: Broken pipe\n"});
#endif
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(Snfsplit, OutputErrorTest, testing::ValuesIn(OutputErrorCases()),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
} // namespace snftest
