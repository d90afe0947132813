// What the window program decides by rule, the same on both systems: titles, the error box's
// text, the dialog's place and filter, scaling, and the progress bar's numbers.
#pragma once

#include "window/Layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace window {

// The executable's file name without its folder, cut at its first ".", first character as it
// is and the rest in lower case: "/opt/SNF.Unpack.EXE" gives "Snf". Error boxes carry it.
std::string TitleFromExeName(std::string_view ExePath);

// The message with a "." added, unless it is empty or already ends in "." or in a character
// below "." (a blank, a control character, or "!" to "-").
std::string ErrorBoxText(std::string_view Message);

// The outer corner of a dialog Width x Height outside: centred across the work area (the screen
// less panels), its top a third of the way down the height to spare.
struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};
TPoint PlaceDialog(const TBounds& WorkArea, int Width, int Height);

// Number * Numerator / Denominator, rounded half away from zero.
int MulDiv(int Number, int Numerator, int Denominator);

// A place and size of the layout (made at Form1Layout.TextHeight) at the text height drawn here.
TBounds Scaled(const TBounds& Bounds, int TextHeightDrawn);

// One entry of a file dialog's type list: what the user reads and the masks it stands for.
struct TFileType {
    std::string Description;
    std::vector<std::string> Masks;
    bool operator==(const TFileType&) const = default;
};
// "Архивы *.snf|*.snf;*.SNF" gives {"Архивы *.snf", {"*.snf", "*.SNF"}}; a description
// without a pattern is dropped.
std::vector<TFileType> FileTypes(std::string_view Filter);

// The progress bar's numbers: the position is kept within the range, and a range whose ends
// meet or are reversed shows an empty bar. Each setter says whether the fill drawn Width pixels
// wide changes, so that a run of many small entries does not cost a repaint each.
class TBarRange {
public:
    constexpr TBarRange(int Min, int Max, int Position)
        : FMin(Min), FMax(Max), FPosition(Position) {}

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    bool SetMin(int Value, int Width) { return Update(FMin, Value, Width); }
    bool SetMax(int Value, int Width) { return Update(FMax, Value, Width); }
    bool SetPosition(int Value, int Width) { return Update(FPosition, Value, Width); }

    int FilledWidth(int Width) const;             // of Width pixels
    bool HasRange() const { return FMax > FMin; } // an empty bar otherwise

private:
    bool Update(int& Field, int Value, int Width);

    int FMin, FMax, FPosition;
};

} // namespace window
