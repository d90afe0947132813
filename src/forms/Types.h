// The small value types that stored layouts give to controls (borders, border icons, colours),
// and the sizes and places the layer measures.
#pragma once

namespace forms {

enum TBorderStyle { bsNone, bsSingle, bsSizeable };

enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
// A set of TBorderIcon values, or-ed together.
using TBorderIcons = int;

// Only the system colours are offered: the backend maps each to the desktop's own palette.
enum TColor { clBtnFace, clWindow, clWindowText };

struct TPoint {
    int X = 0;
    int Y = 0;
};

struct TSize {
    int Width = 0;
    int Height = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

} // namespace forms
