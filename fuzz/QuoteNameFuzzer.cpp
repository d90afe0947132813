// Fuzzes the quoting of names on the command line: the first byte says whether quotes are
// wanted always, the rest is the name. What comes out must be printable UTF-8 on one line, a
// printable name must come back as it is (the empty one is always quoted), and a POSIX shell
// must read the quoted form back as exactly the name's bytes.
#include "FuzzCheck.h"

#include "cli/QuoteName.h"

#include <optional>

using cli::QuoteName;

namespace {

using fuzz::Check;

// What a POSIX shell (with $'...', as bash and ksh read it) makes of Text as one word built
// only of quoted parts: '...', $'...' with the escapes QuoteName writes, and \'.
std::optional<std::string> ShellWord(std::string_view Text) {
    std::string Word;
    for (std::size_t I = 0; I < Text.size();) {
        if (Text[I] == '\'') {
            const std::size_t End = Text.find('\'', I + 1);
            if (End == Text.npos)
                return std::nullopt;
            Word.append(Text.substr(I + 1, End - I - 1));
            I = End + 1;
        } else if (Text.substr(I, 2) == "\\'") {
            Word += '\'';
            I += 2;
        } else if (Text.substr(I, 2) == "$'") {
            for (I += 2;; ++I) {
                if (I >= Text.size())
                    return std::nullopt;
                if (Text[I] == '\'')
                    break;
                if (Text[I] != '\\') {
                    Word += Text[I];
                    continue;
                }
                if (++I >= Text.size())
                    return std::nullopt;
                const std::string_view Letters = "abfnrtv\\'";
                const std::string_view Bytes = "\a\b\f\n\r\t\v\\'";
                if (const std::size_t At = Letters.find(Text[I]); At != Letters.npos) {
                    Word += Bytes[At];
                    continue;
                }
                unsigned Value = 0;
                std::size_t Digits = 0;
                for (; Digits < 3 && I < Text.size() && Text[I] >= '0' && Text[I] <= '7';
                     ++Digits, ++I)
                    Value = Value * 8 + static_cast<unsigned>(Text[I] - '0');
                if (Digits == 0)
                    return std::nullopt;
                Word += static_cast<char>(Value & 0xFF);
                --I;
            }
            ++I;
        } else {
            return std::nullopt; // unquoted: a shell might read it otherwise
        }
    }
    return Word;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    const bool Always = (Data[0] & 1) != 0;
    const std::string Name(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const std::string Shown = QuoteName(Name, Always);

    Check(fuzz::PrintableUtf8(Shown), "not printable: " + Shown);
    if (!Always && !Name.empty() && fuzz::PrintableUtf8(Name)) {
        Check(Shown == Name, "a printable name was quoted: " + Shown);
        return 0;
    }
    const std::optional<std::string> Read = ShellWord(Shown);
    Check(Read.has_value(), "no word a shell reads as quoted: " + Shown);
    Check(*Read == Name, "a shell reads another name back from " + Shown);
    return 0;
}
