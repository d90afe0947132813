// What the fuzz targets share: a failed check ends the run with its reason (libFuzzer keeps
// the input), inputs cut into arguments or names, a fresh folder, and the test that a text
// shown to the user is printable UTF-8 on one line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fuzz {

[[noreturn]] inline void Fail(const std::string& What) {
    std::fprintf(stderr, "fuzz check failed: %s\n", What.c_str());
    std::abort();
}

inline void Check(bool Ok, const std::string& What) {
    if (!Ok)
        Fail(What);
}

// The input cut at its NUL bytes: the pieces in order, empty ones included.
inline std::vector<std::string> SplitAtNul(const std::uint8_t* Data, std::size_t Size) {
    std::vector<std::string> Pieces(1);
    for (std::size_t I = 0; I < Size; ++I)
        if (Data[I] == 0)
            Pieces.emplace_back();
        else
            Pieces.back() += static_cast<char>(Data[I]);
    return Pieces;
}

// Valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) holding no C0
// control, DEL or C1 control: what a terminal shows as text, on one line.
inline bool PrintableUtf8(std::string_view Text) {
    for (std::size_t I = 0; I < Text.size();) {
        const auto Byte = [&](std::size_t At) { return static_cast<std::uint8_t>(Text[At]); };
        const std::uint8_t Lead = Byte(I);
        std::size_t Length = Lead < 0x80                    ? 1
                             : Lead >= 0xC2 && Lead <= 0xDF ? 2
                             : Lead >= 0xE0 && Lead <= 0xEF ? 3
                             : Lead >= 0xF0 && Lead <= 0xF4 ? 4
                                                            : 0;
        if (Length == 0 || I + Length > Text.size())
            return false;
        std::uint32_t Code = Length == 1 ? Lead : Lead & (0x7Fu >> Length);
        for (std::size_t J = 1; J < Length; ++J) {
            if ((Byte(I + J) & 0xC0) != 0x80)
                return false;
            Code = Code << 6 | (Byte(I + J) & 0x3Fu);
        }
        const std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (Code < Least[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
            return false;
        if (Code < 0x20 || (Code >= 0x7F && Code <= 0x9F))
            return false;
        I += Length;
    }
    return true;
}

// A new empty folder under TMPDIR for one input; the caller removes it.
inline std::string MakeFolder() {
    const char* Tmp = std::getenv("TMPDIR");
    std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/snf-fuzz-XXXXXX";
    if (!::mkdtemp(Pattern.data()))
        Fail("cannot make a temporary folder");
    return Pattern;
}

} // namespace fuzz
