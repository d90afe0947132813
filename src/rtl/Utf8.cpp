/*
 * A strict decoder takes one sequence off the front of a view, and the whole-text check steps it
 * forward by the length returned until that is 0 or the text ends.
 */
#include "rtl/Utf8.h"

#include <cstdint>

namespace rtl {

std::size_t Utf8SequenceLength(std::string_view Text, char32_t& Code) {
    const auto Byte = [&](std::size_t I) { return static_cast<std::uint8_t>(Text[I]); };
    const std::uint8_t Lead = Byte(0);
    std::size_t Length = 0;
    char32_t Min = 0;
    if (Lead < 0x80) {
        Code = Lead;
        return 1;
    } else if ((Lead & 0xE0) == 0xC0) {
        Length = 2, Min = 0x80, Code = Lead & 0x1Fu;
    } else if ((Lead & 0xF0) == 0xE0) {
        Length = 3, Min = 0x800, Code = Lead & 0x0Fu;
    } else if ((Lead & 0xF8) == 0xF0) {
        Length = 4, Min = 0x10000, Code = Lead & 0x07u;
    } else {
        return 0;
    }
    // Checked before the loop, since Byte indexes the view without a bounds check.
    if (Text.size() < Length)
        return 0;
    for (std::size_t I = 1; I < Length; ++I) {
        if ((Byte(I) & 0xC0) != 0x80)
            return 0;
        Code = (Code << 6) | (Byte(I) & 0x3Fu);
    }
    // Min is the smallest code point that needs this many bytes: C0 80 decodes to 0, below 0x80,
    // and is refused. Code has been written even when 0 is returned.
    if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return 0;
    return Length;
}

bool IsUtf8(std::string_view Text) {
    for (std::size_t I = 0; I < Text.size();) {
        char32_t Code = 0;
        const std::size_t Length = Utf8SequenceLength(Text.substr(I), Code);
        if (Length == 0)
            return false;
        I += Length;
    }
    return true;
}

} // namespace rtl
