// Fuzzes the entry lists of snfsplit -e: the parser must agree with a plain model of the
// syntax, leave the list it appends to alone when it refuses, and read its own ranges, written
// back as text, as the same ranges.
#include "FuzzCheck.h"

#include "snfsplit/EntryList.h"

#include <optional>

using cli::ParseEntryList;

namespace {

using fuzz::Check;
using snf::TEntryRange;

// A number as the list takes it: 1 to 10 digits, from 1 to 4294967295.
std::optional<std::uint32_t> Number(const std::string& Text) {
    if (Text.empty() || Text.size() > 10 || Text.find_first_not_of("0123456789") != Text.npos)
        return std::nullopt;
    const unsigned long long Value = std::stoull(Text);
    if (Value == 0 || Value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(Value);
}

// The syntax spelt out: items between commas, each "A" or "A-B" with A <= B.
std::optional<std::vector<TEntryRange>> Model(const std::string& Text) {
    std::vector<TEntryRange> Ranges;
    std::size_t Begin = 0;
    for (;;) {
        const std::size_t End = std::min(Text.find(',', Begin), Text.size());
        const std::string Item = Text.substr(Begin, End - Begin);
        const std::size_t Dash = Item.find('-');
        const auto First = Number(Item.substr(0, Dash));
        const auto Last = Dash == Item.npos ? First : Number(Item.substr(Dash + 1));
        if (!First || !Last || *Last < *First)
            return std::nullopt;
        Ranges.push_back({*First, *Last});
        if (End == Text.size())
            return Ranges;
        Begin = End + 1;
    }
}

bool Same(const std::vector<TEntryRange>& A, const std::vector<TEntryRange>& B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (A[I].First != B[I].First || A[I].Last != B[I].Last)
            return false;
    return true;
}

std::string Written(const std::vector<TEntryRange>& Ranges) {
    std::string Text;
    for (const TEntryRange& Range : Ranges) {
        if (!Text.empty())
            Text += ',';
        Text += std::to_string(Range.First);
        if (Range.Last != Range.First)
            Text += '-' + std::to_string(Range.Last);
    }
    return Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    const std::vector<TEntryRange> Before{{7, 9}}; // what an earlier -e left
    std::vector<TEntryRange> Ranges = Before;
    const bool Accepted = ParseEntryList(Text, Ranges);
    const auto Expected = Model(Text);

    Check(Accepted == Expected.has_value(), Accepted ? "accepted a bad list" : "refused a list");
    if (!Accepted) {
        Check(Same(Ranges, Before), "a refused list changed the ranges");
        return 0;
    }
    std::vector<TEntryRange> Wanted = Before;
    Wanted.insert(Wanted.end(), Expected->begin(), Expected->end());
    Check(Same(Ranges, Wanted), "ranges differ from the model's");

    const std::vector<TEntryRange> Parsed(Ranges.begin() + 1, Ranges.end());
    std::vector<TEntryRange> Again;
    Check(ParseEntryList(Written(Parsed), Again) && Same(Again, Parsed),
          "its own ranges written out read differently: " + Written(Parsed));
    return 0;
}
