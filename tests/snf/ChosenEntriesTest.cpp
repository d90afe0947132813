// Which entries a run takes, in which order, and what a list that names too much says: walked
// from the ranges, never expanded, so a long list costs only its ranges.
#include "snf/ChosenEntries.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using snf::TChosenEntries;
using snf::TEntryRange;

std::vector<std::uint32_t> Walked(const TChosenEntries& Chosen) {
    std::vector<std::uint32_t> Numbers;
    Chosen.ForEach([&](std::uint32_t K, std::uint64_t I) {
        EXPECT_EQ(I, Numbers.size());
        Numbers.push_back(K);
    });
    return Numbers;
}

struct TChosenCase {
    std::string Name;
    std::vector<TEntryRange> Ranges;
    std::uint32_t EntryCount;
    std::vector<std::uint32_t> Entries;
};

void PrintTo(const TChosenCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ChosenEntriesTest : public testing::TestWithParam<TChosenCase> {};

TEST_P(ChosenEntriesTest, WalksTheRangesInOrder) {
    const TChosenCase& Case = GetParam();
    const TChosenEntries Chosen(Case.Ranges, Case.EntryCount);
    EXPECT_EQ(Walked(Chosen), Case.Entries);
    EXPECT_EQ(Chosen.Count(), Case.Entries.size());
    // The interrupt line's lookup agrees with the walk, and ends where it ends.
    if (!Case.Ranges.empty()) {
        for (std::size_t I = 0; I < Case.Entries.size(); ++I)
            EXPECT_EQ(snf::ChosenEntryAt(Case.Ranges, I), Case.Entries[I]) << I;
        EXPECT_EQ(snf::ChosenEntryAt(Case.Ranges, Case.Entries.size()), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Unpack, ChosenEntriesTest,
    testing::Values(TChosenCase{"AllWhenNoneChosen", {}, 3, {1, 2, 3}},
                    TChosenCase{"NoEntries", {}, 0, {}},
                    TChosenCase{"InTheOrderGiven", {{5, 5}, {1, 2}, {4, 5}}, 5, {5, 1, 2, 4, 5}},
                    TChosenCase{
                        "TheLastOfTheMostThereAre", {{65534, 65535}}, 65535, {65534, 65535}},
                    TChosenCase{"RepeatsCount", {{2, 3}, {2, 3}}, 3, {2, 3, 2, 3}}),
    [](const auto& Info) { return Info.param.Name; });

TEST(ChosenEntries, NumberPastTheArchiveIsRefusedBeforeAnything) {
    const std::pair<TEntryRange, std::string> Cases[] = {
        {{4, 4}, "no entry 4 (it holds 3)"},
        {{2, 9}, "no entry 9 (it holds 3)"},
        {{0, 1}, "no entry 0 (it holds 3)"},
    };
    for (const auto& [Range, Message] : Cases) {
        try {
            const TChosenEntries Chosen({{1, 1}, Range}, 3);
            ADD_FAILURE() << "taken: " << Range.First << "-" << Range.Last;
        } catch (const rtl::Exception& E) {
            EXPECT_EQ(E.Message(), Message);
        }
    }
}

// More entries than any int counts, held as the few ranges that name them.
TEST(ChosenEntries, CountsPastWhatAnIntHolds) {
    const std::vector<TEntryRange> Ranges(70000, TEntryRange{1, 65535});
    const TChosenEntries Chosen(Ranges, 65535);
    EXPECT_EQ(Chosen.Count(), 70000ull * 65535);
    EXPECT_EQ(snf::ChosenEntryAt(Ranges, 70000ull * 65535 - 1), 65535u);
    EXPECT_EQ(snf::ChosenEntryAt(Ranges, 65535ull * 40000 + 6), 7u);
}

} // namespace
