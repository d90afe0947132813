// A font as a layout describes it: a family name and a height in the layout's pixels.
#pragma once

#include "forms/Types.h"

#include <string>

namespace forms {

class TFont {
public:
    const std::string& Name() const { return FName; }
    void SetName(std::string Value) { FName = std::move(Value); }

    // Stored negative, as layouts do: the character height in pixels at 96 pixels per inch
    // (-11 is 8 points).
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
};

} // namespace forms
