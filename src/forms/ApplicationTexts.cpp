/*
 * Derives both texts byte by byte from what is passed in, with no shared state.
 */
#include "forms/ApplicationTexts.h"

#include "rtl/SysUtils.h"

#include <cctype>

namespace forms {

std::string TitleFromExeName(std::string_view ExePath) {
    auto Slash = ExePath.rfind(rtl::PathDelim);
    auto Name = Slash == std::string_view::npos ? ExePath : ExePath.substr(Slash + 1);
    std::string Title(Name.substr(0, Name.find('.')));
    // Starts at 1 to spare the first character; the cast keeps tolower defined for bytes above
    // 127.
    for (std::size_t I = 1; I < Title.size(); ++I)
        Title[I] = static_cast<char>(std::tolower(static_cast<unsigned char>(Title[I])));
    return Title;
}

std::string ErrorBoxText(std::string_view Message) {
    std::string Text(Message);
    // Unsigned, or UTF-8 bytes could compare as negative and lose the stop.
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.')
        Text += '.';
    return Text;
}

} // namespace forms
