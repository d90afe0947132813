/*
 * Keeps one counter per kind of line, which Shows raises and LeftOutLines reads once the lines are
 * done.
 */
#include "snfsplit/ShownPerKind.h"

#include "snf/ArchiveHead.h"

#include <algorithm>
#include <cstdint>

namespace cli {

bool TShownPerKind::Shows(const std::string& Kind) {
    auto Found = std::find_if(FKinds.begin(), FKinds.end(),
                              [&](const TKind& Each) { return Each.Name == Kind; });
    if (Found == FKinds.end())
        Found = FKinds.insert(FKinds.end(), TKind{Kind, 0});
    // Every call counts, shown or not. With FEach at 10, the tenth line is shown and the eleventh
    // is not; after 25, LeftOutLines says 15 more.
    return ++Found->Seen <= FEach;
}

std::vector<std::string> TShownPerKind::LeftOutLines() const {
    std::vector<std::string> Lines;
    for (const TKind& Kind : FKinds)
        if (Kind.Seen > FEach)
            Lines.push_back("and " +
                            snf::GroupedCount(static_cast<std::int64_t>(Kind.Seen - FEach)) +
                            " more: " + Kind.Name);
    return Lines;
}

} // namespace cli
