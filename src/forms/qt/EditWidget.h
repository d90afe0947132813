// The Qt line edit behind a TEdit, with the focus behaviour of the layer's edit box.
#pragma once

#include <QLineEdit>

namespace forms {

class TEditWidget : public QLineEdit {
public:
    TEditWidget();

protected:
    // Coming in by keyboard (or by the program) selects the whole text, so that it can be
    // copied at once; a mouse click places the caret instead.
    void focusInEvent(QFocusEvent* Event) override;
};

} // namespace forms
