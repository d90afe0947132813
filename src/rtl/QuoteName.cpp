/*
 * Turns a name into text fit for a one-line message. NeedsQuoting first scans for a control
 * character or a byte outside UTF-8, and a name without either can come back unchanged. Otherwise
 * QuoteName walks the same sequences again, switching between '...' and $'...' as it goes, with
 * Escaping telling which of the two is open.
 */
#include "rtl/QuoteName.h"

#include "rtl/Utf8.h"

#include <cstdint>

namespace rtl {

namespace {

bool IsControl(char32_t Code) {
    return Code < 0x20 || (Code >= 0x7F && Code <= 0x9F);
}

bool NeedsQuoting(std::string_view Name) {
    for (std::size_t I = 0; I < Name.size();) {
        char32_t Code = 0;
        const std::size_t Length = Utf8SequenceLength(Name.substr(I), Code);
        // Length 0 must end the scan here: added to I, it would loop forever.
        if (Length == 0 || IsControl(Code))
            return true;
        I += Length;
    }
    return false;
}

// The escape a shell's $'...' reads back as Byte: the usual letters, otherwise three octal
// digits.
std::string Escape(std::uint8_t Byte) {
    switch (Byte) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\v':
        return "\\v";
    default:
        // Top two bits, then three and three: 0x1B gives \033.
        return {'\\', static_cast<char>('0' + (Byte >> 6)),
                static_cast<char>('0' + ((Byte >> 3) & 7)), static_cast<char>('0' + (Byte & 7))};
    }
}

} // namespace

std::string QuoteName(std::string_view Name, bool Always) {
    if (!Always && !Name.empty() && !NeedsQuoting(Name))
        return std::string(Name);
    std::string Out = "'";
    bool Escaping = false; // inside $'...' rather than '...'
    for (std::size_t I = 0; I < Name.size();) {
        char32_t Code = 0;
        std::size_t Length = Utf8SequenceLength(Name.substr(I), Code);
        if (Length == 0 || IsControl(Code)) {
            if (Length == 0)
                Length = 1; // one stray byte at a time
            if (!Escaping)
                Out += "'$'";
            Escaping = true;
            // A C1 control is two bytes in UTF-8, each escaped by itself: U+0085 gives \302\205.
            for (std::size_t J = 0; J < Length; ++J)
                Out += Escape(static_cast<std::uint8_t>(Name[I + J]));
        } else if (Code == '\'') {
            Out += "'\\''"; // ends either kind of quoting and opens a plain one
            Escaping = false;
        } else {
            if (Escaping)
                Out += "''";
            Escaping = false;
            Out.append(Name.substr(I, Length));
        }
        I += Length;
    }
    // The same quote closes either kind, so a name ending in an escape needs no extra step.
    return Out + "'";
}

} // namespace rtl
