// A push button as a QPushButton.
#pragma once

#include "forms/NativeButton.h"
#include "forms/qt/QtControl.h"

namespace forms {

class TQtButton : public TQtControl<INativeButton> {
public:
    explicit TQtButton(INativeButtonListener& Listener);
    void SetText(const std::string& Text) override;
};

} // namespace forms
