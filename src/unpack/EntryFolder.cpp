#include "unpack/EntryFolder.h"

#include "rtl/Exception.h"
#include "rtl/SysUtils.h"
#include "rtl/SystemError.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace unpack {

namespace {

// Our names are UTF-8; a plain string would be read in the ANSI code page on Windows.
std::filesystem::path FsPath(const std::string& Name) {
    return std::filesystem::path(std::u8string(Name.begin(), Name.end()));
}

std::string Utf8Name(const std::filesystem::path& Name) {
    const std::u8string Text = Name.u8string();
    return std::string(Text.begin(), Text.end());
}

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
    std::vector<std::uint32_t> Numbers;
    std::error_code Error;
    for (std::filesystem::directory_iterator It(FsPath(Folder), Error), End; !Error && It != End;
         It.increment(Error)) {
        if (const auto Number = EntryNumber(Utf8Name(It->path().filename())))
            Numbers.push_back(*Number);
    }
    if (Error)
        throw rtl::EFOpenError(Folder, Error.category() == std::system_category()
                                           ? rtl::SystemReason(Error.value())
                                           : Error.message());
    std::sort(Numbers.begin(), Numbers.end());

    const TEntryFiles Files(Folder, Numbers.size());
    for (std::size_t K = 1; K <= Numbers.size(); ++K)
        if (Numbers[K - 1] != K) // sorted and distinct: the first mismatch is the first gap
            throw rtl::EFileError("Missing file", Files.Name(K - 1));
    return Files;
}

} // namespace unpack
