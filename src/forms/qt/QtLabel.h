// A label as a plain-text QLabel with no margins, measured in its own font.
#pragma once

#include "forms/NativeLabel.h"
#include "forms/qt/QtControl.h"

namespace forms {

class TQtLabel : public TQtControl<INativeLabel> {
public:
    TQtLabel();
    void SetText(const std::string& Text) override;
    TSize MeasureText(const std::string& Text) const override;
};

} // namespace forms
