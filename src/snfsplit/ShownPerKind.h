// The first few lines of each kind shown and the rest counted, for the listing and the check
// of a file that is no archive: tens of thousands of like lines tell no one anything more.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace cli {

// How many of each kind a file that is no archive gets.
inline constexpr std::size_t ShownOfEachKind = 10;

class TShownPerKind {
public:
    // Each: how many lines of one kind are shown; the default shows them all.
    explicit TShownPerKind(std::size_t Each = static_cast<std::size_t>(-1)) : FEach(Each) {}

    // Whether the next line of Kind is to be shown; counted as left out where it is not.
    bool Shows(const std::string& Kind);

    // "and 25,915 more: KIND", one for each kind with lines left out, in the order the kinds
    // first came.
    std::vector<std::string> LeftOutLines() const;

private:
    struct TKind {
        std::string Name;
        std::size_t Seen = 0;
    };
    std::size_t FEach;
    std::vector<TKind> FKinds; // a handful: no map needed
};

} // namespace cli
