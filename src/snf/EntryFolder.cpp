#include "snf/EntryFolder.h"

#include "rtl/Exception.h"
#include "rtl/Folder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace snf {

namespace {

// The number of an entry file named as the unpacker names them: digits with no leading zero,
// then ".wav". Numbers past any archive's count are all alike to us: too high.
std::optional<std::uint32_t> EntryNumber(const std::string& Name) {
    constexpr std::string_view Extension = ".wav";
    if (Name.size() <= Extension.size() || !Name.ends_with(Extension))
        return std::nullopt;
    const std::string_view Digits(Name.data(), Name.size() - Extension.size());
    if (Digits.front() == '0' ||
        !std::all_of(Digits.begin(), Digits.end(), [](char C) { return C >= '0' && C <= '9'; }))
        return std::nullopt;
    if (Digits.size() > 9)
        return std::uint32_t{1000000000};
    return static_cast<std::uint32_t>(std::stoul(std::string(Digits)));
}

} // namespace

TEntryFiles NumberedEntryFiles(const std::string& Folder) {
    // Held from the listing to the last copy: a folder swapped meanwhile is not read from.
    auto Held = std::make_shared<const rtl::TFolder>(Folder, true);
    std::vector<std::uint32_t> Numbers;
    Held->ForEachName([&](const std::string& Name) {
        if (const auto Number = EntryNumber(Name))
            Numbers.push_back(*Number);
    });
    std::sort(Numbers.begin(), Numbers.end());

    TEntryFiles Files(std::move(Held), Numbers.size());
    for (std::size_t K = 1; K <= Numbers.size(); ++K)
        if (Numbers[K - 1] != K) // sorted and distinct: the first mismatch is the first gap
            throw rtl::EFileError("Missing file", Files.Name(K - 1));
    return Files;
}

} // namespace snf
