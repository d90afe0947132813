// Edit1's box: a read-only, frameless line edit in the window colour that still shows the focus.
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
    // Focus by keyboard (or the program) selects the whole path, to copy; a click places the caret.
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    // Qt draws no caret in a read-only line edit, and this one has no frame: a caret of its own.
    void paintEvent(QPaintEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    QBasicTimer FBlink;
    bool FCaretShown = false;
};
