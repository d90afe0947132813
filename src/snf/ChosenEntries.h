// The entries a run takes, as the command line chose them: ranges walked in order, never
// expanded, so that a list of any length costs no more memory than its own ranges.
#pragma once

#include "snf/UnpackOptions.h"

#include <cstdint>
#include <vector>

namespace snf {

class TChosenEntries {
public:
    // Every entry of an archive of EntryCount entries when Ranges is empty, otherwise Ranges in
    // order. Throws rtl::Exception "no entry K (it holds N)" for a number past EntryCount, so
    // that a wrong one stops the run before it writes anything.
    TChosenEntries(const std::vector<TEntryRange>& Ranges, std::uint32_t EntryCount);

    // How many entries are taken, repeats counted: may exceed any int for a long list.
    std::uint64_t Count() const { return FCount; }

    // Calls Visit(K, I) for the I-th entry taken (from 0), K being its number, in order.
    template <class TVisit> void ForEach(TVisit&& Visit) const {
        std::uint64_t I = 0;
        for (const TEntryRange& Range : FRanges)
            for (std::uint64_t K = Range.First; K <= Range.Last; ++K)
                Visit(static_cast<std::uint32_t>(K), I++);
    }

private:
    std::vector<TEntryRange> FRanges;
    std::uint64_t FCount = 0;
};

// The number of the Index-th entry (from 0) that Ranges take, or 0 where they take fewer.
std::uint32_t ChosenEntryAt(const std::vector<TEntryRange>& Ranges, std::uint64_t Index);

} // namespace snf
