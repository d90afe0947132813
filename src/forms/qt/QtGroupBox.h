// A captioned frame as a QGroupBox; it never takes the focus.
#pragma once

#include "forms/qt/QtControl.h"

namespace forms {

class TQtGroupBox : public TQtControl<INativeControl> {
public:
    TQtGroupBox();
    void SetText(const std::string& Text) override;
};

} // namespace forms
