// The native side of a label: fixed text, measured in the font it is drawn in.
#pragma once

#include "forms/NativeControl.h"
#include "forms/Types.h"

#include <string>

namespace forms {

class INativeLabel : public INativeControl {
public:
    // The text's advance and the font's text height, in the label's current font.
    virtual TSize MeasureText(const std::string& Text) const = 0;
};

} // namespace forms
