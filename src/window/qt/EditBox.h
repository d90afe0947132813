// Edit1's box: a read-only, frameless line edit in the window colour that still shows the
// keyboard's focus, and selects the whole path when Tab brings the focus in.
#pragma once

#include <QBasicTimer>
#include <QLineEdit>

class TEditBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // The path shows from its start, as a freshly filled box does.
    void SetText(const QString& Text) {
        setText(Text);
        setCursorPosition(0);
    }
    void SetColor(const QColor& Color);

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
