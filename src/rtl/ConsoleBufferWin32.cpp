#include "rtl/ConsoleBufferWin32.h"

#include "rtl/WideText.h"

#include <algorithm>

#include <windows.h>

namespace rtl {

namespace {

// Where the last character of Text begins, if its bytes are not all there yet; Text.size()
// otherwise.
std::size_t WholeEnd(const std::string& Text) {
    const std::size_t Size = Text.size();
    for (std::size_t Back = 1; Back <= 3 && Back <= Size; ++Back) {
        const auto Byte = static_cast<unsigned char>(Text[Size - Back]);
        if ((Byte & 0xC0) != 0x80) { // a lead byte or ASCII
            const std::size_t Length = Byte >= 0xF0 ? 4 : Byte >= 0xE0 ? 3 : Byte >= 0xC0 ? 2 : 1;
            return Length > Back ? Size - Back : Size;
        }
    }
    return Size;
}

} // namespace

TConsoleBuffer::int_type TConsoleBuffer::overflow(int_type Char) {
    if (traits_type::eq_int_type(Char, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(Char) : traits_type::eof();
    FHeld += traits_type::to_char_type(Char);
    return WriteWhole() ? Char : traits_type::eof();
}

std::streamsize TConsoleBuffer::xsputn(const char* Text, std::streamsize Count) {
    // Each piece goes out at once, as it would unbuffered: nothing but a character cut short
    // waits, so no flush is needed before the program's end.
    FHeld.append(Text, static_cast<std::size_t>(Count));
    return WriteWhole() ? Count : 0;
}

int TConsoleBuffer::sync() {
    return WriteWhole() ? 0 : -1;
}

bool TConsoleBuffer::WriteWhole() {
    const std::size_t End = WholeEnd(FHeld);
    if (End == 0)
        return true;
    const std::wstring Wide = Utf8ToWide(FHeld.substr(0, End));
    FHeld.erase(0, End);
    for (std::size_t Done = 0; Done < Wide.size();) {
        DWORD Written = 0;
        std::size_t Piece = std::min<std::size_t>(Wide.size() - Done, 16384);
        if (Done + Piece < Wide.size() && IS_HIGH_SURROGATE(Wide[Done + Piece - 1]))
            --Piece; // a pair goes in one piece

        if (!::WriteConsoleW(FConsole, Wide.data() + Done, static_cast<DWORD>(Piece), &Written,
                             nullptr) ||
            Written == 0)
            return false;
        Done += Written;
    }
    return true;
}

} // namespace rtl
