// The grammar of -e lists: what reads as which ranges, and what is refused.
#include "snfsplit/EntryList.h"

#include <gtest/gtest.h>

#include <utility>

using cli::ParseEntryList;

namespace {

// Reads entry lists with cli::ParseEntryList() and compares its yes or no, and the ranges it adds,
// with the row. The vector passed in already holds one range, so a row also shows that a good list
// is added after earlier ones and that a refused list adds nothing.
struct TEntryListCase {
    std::string Name;
    std::string Text;
    bool Valid;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Ranges; // First, Last
};

void PrintTo(const TEntryListCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class EntryListTest : public testing::TestWithParam<TEntryListCase> {};

TEST_P(EntryListTest, ReadsTheRanges) {
    const TEntryListCase& Case = GetParam();
    // A refused list leaves what an earlier -e gave.
    std::vector<snf::TEntryRange> Ranges{{7, 8}};
    EXPECT_EQ(ParseEntryList(Case.Text, Ranges), Case.Valid);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Got;
    // Starts at 1 to pass over the range 7-8 put in above, so Got holds only what this list added.
    // For "1,2,x" that must be nothing, although 1 and 2 read well by themselves.
    for (std::size_t I = 1; I < Ranges.size(); ++I)
        Got.emplace_back(Ranges[I].First, Ranges[I].Last);
    EXPECT_EQ(Got, Case.Ranges);
    EXPECT_EQ(Ranges.front().First, 7u);
}

// Numbers begin at 1 and must fit in 32 bits: 4294967295 is the largest, and one more is refused,
// not wrapped round to 0. Ranges stay as written, neither sorted nor merged, so "5,1,4-6" covers 5
// twice.
INSTANTIATE_TEST_SUITE_P(
    Cli, EntryListTest,
    testing::Values(
        TEntryListCase{"One", "3", true, {{3, 3}}},
        TEntryListCase{"NumbersAndRangesInOrder", "5,1,4-6", true, {{5, 5}, {1, 1}, {4, 6}}},
        TEntryListCase{"RangeOfOne", "2-2", true, {{2, 2}}},
        TEntryListCase{"Repeated", "1,1", true, {{1, 1}, {1, 1}}},
        TEntryListCase{"LargestNumber", "4294967295", true, {{4294967295u, 4294967295u}}},
        TEntryListCase{"TooLarge", "4294967296", false, {}}, TEntryListCase{"Empty", "", false, {}},
        TEntryListCase{"Zero", "0", false, {}},
        TEntryListCase{"ZeroStartsARange", "0-3", false, {}},
        TEntryListCase{"Descending", "3-2", false, {}}, TEntryListCase{"OpenEnd", "1-", false, {}},
        TEntryListCase{"OpenStart", "-3", false, {}},
        TEntryListCase{"TwoDashes", "1-2-3", false, {}},
        TEntryListCase{"TrailingComma", "1,", false, {}},
        TEntryListCase{"EmptyItem", "1,,2", false, {}}, TEntryListCase{"Blank", "1, 2", false, {}},
        TEntryListCase{"Sign", "+1", false, {}},
        TEntryListCase{"BadItemAfterGoodOnes", "1,2,x", false, {}}),
    [](const auto& Info) { return Info.param.Name; });

} // namespace
