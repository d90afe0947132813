/*
 * Checks the chosen ranges against the archive's entry count and sums how many entries they take,
 * and finds the entry at a given position by walking the ranges.
 */
#include "snf/ChosenEntries.h"

#include "rtl/Exception.h"

#include <algorithm>
#include <string>

namespace snf {

TChosenEntries::TChosenEntries(const std::vector<TEntryRange>& Ranges, std::uint32_t EntryCount)
    : FRanges(Ranges) {
    if (FRanges.empty() && EntryCount > 0)
        FRanges.push_back({1, EntryCount});
    for (const TEntryRange& Range : FRanges) {
        if (Range.First == 0 || Range.Last > EntryCount || Range.First > EntryCount) {
            // The larger end is named unless First is 0: 9-3 in an archive of 5 reports 9.
            const std::uint32_t Wrong = Range.First == 0 ? 0 : std::max(Range.First, Range.Last);
            throw rtl::Exception("no entry " + std::to_string(Wrong) + " (it holds " +
                                 std::to_string(EntryCount) + ")");
        }
        if (Range.First <= Range.Last) // one the wrong way round takes nothing
            FCount += std::uint64_t{Range.Last} - Range.First + 1;
    }
}

std::uint32_t ChosenEntryAt(const std::vector<TEntryRange>& Ranges, std::uint64_t Index) {
    for (const TEntryRange& Range : Ranges) {
        const std::uint64_t Size =
            Range.First <= Range.Last ? std::uint64_t{Range.Last} - Range.First + 1 : 0;
        if (Index < Size)
            return static_cast<std::uint32_t>(Range.First + Index);
        // With 3-5 and 8-9, index 4 becomes 1 here and then gives entry 9.
        Index -= Size;
    }
    return 0;
}

} // namespace snf
