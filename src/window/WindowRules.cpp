/*
 * Works out what the window shows from plain numbers and strings, without calling a GUI toolkit.
 * Only the bar's range keeps state; the other functions turn their arguments into a new value.
 * Layout scaling rounds to the nearest pixel, while the bar's fill truncates and a change is
 * reported only when its pixel count differs.
 */
#include "window/WindowRules.h"

#include "rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace window {

std::string TitleFromExeName(std::string_view ExePath) {
    auto Slash = ExePath.rfind(rtl::PathDelim);
    auto Name = Slash == std::string_view::npos ? ExePath : ExePath.substr(Slash + 1);
    std::string Title(Name.substr(0, Name.find('.')));
    for (std::size_t I = 1; I < Title.size(); ++I)
        Title[I] = static_cast<char>(std::tolower(static_cast<unsigned char>(Title[I])));
    return Title;
}

std::string ErrorBoxText(std::string_view Message) {
    std::string Text(Message);
    // The cast makes UTF-8 bytes from 0x80 up compare above '.', so text ending in a Cyrillic
    // letter gets its full stop.
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.')
        Text += '.';
    return Text;
}

TPoint PlaceDialog(const TBounds& WorkArea, int Width, int Height) {
    return {WorkArea.Left + (WorkArea.Width - Width) / 2,
            WorkArea.Top + (WorkArea.Height - Height) / 3};
}

int MulDiv(int Number, int Numerator, int Denominator) {
    const auto Product = static_cast<std::int64_t>(Number) * Numerator;
    const bool Negative = (Product < 0) != (Denominator < 0);
    const std::int64_t A = Product < 0 ? -Product : Product;
    const std::int64_t B = Denominator < 0 ? -std::int64_t{Denominator} : Denominator;
    // Rounds on magnitudes, the sign coming back afterwards: -5 * 1 / 2 gives (10 + 2) / 4 = 3, so
    // -3.
    const auto Quotient = (2 * A + B) / (2 * B);
    return static_cast<int>(Negative ? -Quotient : Quotient);
}

TBounds Scaled(const TBounds& Bounds, int TextHeightDrawn) {
    const int Designed = Form1Layout.TextHeight;
    return {MulDiv(Bounds.Left, TextHeightDrawn, Designed),
            MulDiv(Bounds.Top, TextHeightDrawn, Designed),
            MulDiv(Bounds.Width, TextHeightDrawn, Designed),
            MulDiv(Bounds.Height, TextHeightDrawn, Designed)};
}

std::vector<TFileType> FileTypes(std::string_view Filter) {
    // Cuts the next piece of Text off at Separator; the piece still points into Filter.
    const auto Next = [](std::string_view& Text, char Separator) {
        const auto End = std::min(Text.find(Separator), Text.size());
        const std::string_view Piece = Text.substr(0, End);
        // Without a separator End is already the size, and End + 1 would cut past the end.
        Text.remove_prefix(std::min(End + 1, Text.size()));
        return Piece;
    };
    std::vector<TFileType> Types;
    while (Filter.find('|') != std::string_view::npos) {
        TFileType Type{std::string(Next(Filter, '|')), {}};
        std::string_view Masks = Next(Filter, '|');
        do
            Type.Masks.emplace_back(Next(Masks, ';'));
        while (!Masks.empty());
        Types.push_back(std::move(Type));
    }
    return Types;
}

int TBarRange::FilledWidth(int Width) const {
    if (!HasRange())
        return 0;
    const auto Done = static_cast<std::int64_t>(FPosition) - FMin;
    // Truncates: 99 of 0..100 over 50 pixels fills 49.
    return static_cast<int>(Done * Width / (static_cast<std::int64_t>(FMax) - FMin));
}

bool TBarRange::Update(int& Field, int Value, int Width) {
    // Field refers to one of the members read here, so the old width must be taken before the
    // assignment.
    const int Before = FilledWidth(Width);
    Field = Value;
    // std::clamp needs ordered bounds, and a reversed range has FMin above FMax.
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
    return FilledWidth(Width) != Before;
}

} // namespace window
