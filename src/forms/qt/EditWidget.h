// The Qt line edit behind a TEdit, with the focus behaviour of the layer's edit box.
#pragma once

#include <QBasicTimer>
#include <QLineEdit>

namespace forms {

class TEditWidget : public QLineEdit {
public:
    TEditWidget();

protected:
    // Coming in by keyboard (or by the program) selects the whole text, so that it can be
    // copied at once; a mouse click places the caret instead.
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    // Qt draws no caret in a read-only line edit, and this one has no frame either, so the
    // focus would not show at all; it gets a blinking caret of its own.
    void paintEvent(QPaintEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    QBasicTimer FBlink;
    bool FCaretShown = false;
};

} // namespace forms
