// Readers share an archive; an unpacking run holds it alone: what each mode does while another
// program holds the archive to read it, or holds it alone.
#include "SnfsplitRun.h"
#include "support/FileFaults.h"

#include <optional>

namespace snftest {
namespace {

struct TSharingCase {
    std::string Name;
    std::vector<std::string> Options; // before the archive
    bool HeldShared;                  // else held alone
    int ExitStatus;
};

void PrintTo(const TSharingCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SharingTest : public testing::TestWithParam<TSharingCase> {};

TEST_P(SharingTest, ReadersShareAndUnpackingHoldsAlone) {
    const TSharingCase& Case = GetParam();
    const TTempDir Dir;
    const std::string Archive = Dir.Path("a.snf");
    WriteRawArchive(Archive, PackedArchive({"one", "two"}));
    std::vector<std::string> Args = Case.Options;
    Args.push_back(Archive);

    TProgramRun Run;
    {
        const THeldLock Held(Archive, Case.HeldShared);
        Run = Snfsplit(Args);
    }

    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus) << Run.Err;
    if (Case.ExitStatus != 0) {
        const std::string Refused = "snfsplit: " + Archive + ": Cannot open file " + Archive;
        EXPECT_EQ(Run.Err.substr(0, Refused.size()), Refused);
        EXPECT_EQ(Run.Out, "");
    }
    // Nothing is made for an archive that could not be opened; readers make nothing at all.
    EXPECT_FALSE(FileExists(Dir.Path("a.snf__")));
}

INSTANTIATE_TEST_SUITE_P(Snfsplit, SharingTest,
                         testing::Values(TSharingCase{"ListWhileAnotherReads", {"--list"}, true, 0},
                                         TSharingCase{"ToStdoutWhileAnotherReads", {"-O"}, true, 0},
                                         TSharingCase{"UnpackWhileAnotherReads", {}, true, 1},
                                         TSharingCase{"ListWhileHeldAlone", {"--list"}, false, 1},
                                         TSharingCase{"ToStdoutWhileHeldAlone", {"-O"}, false, 1},
                                         TSharingCase{"UnpackWhileHeldAlone", {}, false, 1}),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
} // namespace snftest
