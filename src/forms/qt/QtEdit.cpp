#include "forms/qt/QtEdit.h"

#include "forms/qt/Colors.h"
#include "forms/qt/EditWidget.h"

namespace forms {

TQtEdit::TQtEdit() : TQtControl(new TEditWidget) {}

std::string TQtEdit::Text() const {
    return FromQString(As<QLineEdit>()->text());
}

void TQtEdit::SetText(const std::string& Text) {
    auto* Edit = As<QLineEdit>();
    Edit->setText(ToQString(Text));
    // Show the start of a long path, as a freshly filled box does.
    Edit->setCursorPosition(0);
}

bool TQtEdit::ReadOnly() const {
    return As<QLineEdit>()->isReadOnly();
}

void TQtEdit::SetReadOnly(bool Value) {
    As<QLineEdit>()->setReadOnly(Value);
}

void TQtEdit::SetBorderStyle(TBorderStyle Value) {
    As<QLineEdit>()->setFrame(Value != bsNone);
}

// A frameless line edit leaves its edges unpainted; filling the whole widget keeps the colour
// up to the stored bounds. Read-only does not grey it.
void TQtEdit::SetColor(TColor Value) {
    QWidget* W = Widget();
    QPalette Palette = W->palette();
    const QColor Color = Palette.color(RoleOf(Value));
    Palette.setColor(QPalette::Base, Color);
    Palette.setColor(QPalette::Window, Color);
    W->setPalette(Palette);
    W->setAutoFillBackground(true);
}

} // namespace forms
