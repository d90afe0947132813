// Gives each character of a UTF-8 text that the keyboard map lacks a key of its own, on keys
// that have none, so that xdotool types it with a plain key press. Without this xdotool maps a
// spare key for each such character just before pressing it, and a program that reads the new
// map late takes the press for another character or none.
//   map-keysyms TEXT
#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The code points of UTF-8 Text; the scripts pass only valid text.
std::vector<char32_t> CodePoints(const std::string& Text) {
    std::vector<char32_t> Codes;
    for (std::size_t I = 0; I < Text.size();) {
        const auto Lead = static_cast<std::uint8_t>(Text[I]);
        const std::size_t Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
        char32_t Code = Length == 1 ? Lead : Lead & (0x7F >> Length);
        for (std::size_t J = 1; J < Length && I + J < Text.size(); ++J)
            Code = Code << 6 | (static_cast<std::uint8_t>(Text[I + J]) & 0x3F);
        Codes.push_back(Code);
        I += Length;
    }
    return Codes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    Display* Connection = XOpenDisplay(nullptr);
    if (!Connection)
        return 1;
    int MinKey = 0, MaxKey = 0, PerKey = 0;
    XDisplayKeycodes(Connection, &MinKey, &MaxKey);
    KeySym* Map =
        XGetKeyboardMapping(Connection, static_cast<KeyCode>(MinKey), MaxKey - MinKey + 1, &PerKey);
    const auto Unused = [&](int Key) {
        for (int I = 0; I < PerKey; ++I)
            if (Map[(Key - MinKey) * PerKey + I] != NoSymbol)
                return false;
        return true;
    };
    int Key = MaxKey;
    for (const char32_t Code : CodePoints(argv[1])) {
        // Unicode keysyms, as X defines them: 0x1000000 + the code point.
        const KeySym Sym = Code < 0x80 ? Code : 0x1000000 + Code;
        if (XKeysymToKeycode(Connection, Sym) != 0)
            continue; // already on a key, or given one for an earlier character
        while (Key >= MinKey && !Unused(Key))
            --Key;
        if (Key < MinKey)
            return 1;
        KeySym Both[2] = {Sym, Sym};
        XChangeKeyboardMapping(Connection, Key, 2, Both, 1);
        XSync(Connection, False);
        --Key;
    }
    XFree(Map);
    XCloseDisplay(Connection);
    return 0;
}
