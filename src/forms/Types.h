// The small value types that stored layouts give to controls: borders, border icons, colours.
#pragma once

namespace forms {

enum TBorderStyle { bsNone, bsSingle, bsSizeable };

enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
// A set of TBorderIcon values, or-ed together.
using TBorderIcons = int;

// Only the system colours are offered: the backend maps each to the desktop's own palette.
enum TColor { clBtnFace, clWindow, clWindowText };

} // namespace forms
