#include "forms/Edit.h"

#include "forms/qt/Colors.h"
#include "forms/qt/EditWidget.h"
#include "forms/qt/NativeControl.h"

namespace forms {

TEdit::TEdit() : TWinControl(std::make_unique<TNativeControl>(new TEditWidget)) {
    SetTabStop(true);
    SetColor(FColor);
}

std::string TEdit::Text() const {
    return FromQString(Native().As<QLineEdit>()->text());
}

void TEdit::SetText(const std::string& Value) {
    auto* Edit = Native().As<QLineEdit>();
    Edit->setText(ToQString(Value));
    // Show the start of a long path, as a freshly filled box does.
    Edit->setCursorPosition(0);
}

bool TEdit::ReadOnly() const {
    return Native().As<QLineEdit>()->isReadOnly();
}

// Read-only keeps selecting and copying; typing, cutting, pasting and deleting are refused.
void TEdit::SetReadOnly(bool Value) {
    Native().As<QLineEdit>()->setReadOnly(Value);
}

void TEdit::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    Native().As<QLineEdit>()->setFrame(Value != bsNone);
}

// A frameless line edit leaves its edges unpainted; filling the whole widget keeps the colour
// up to the stored bounds. Read-only does not grey it.
void TEdit::SetColor(TColor Value) {
    FColor = Value;
    QWidget* Widget = Native().Widget();
    QPalette Palette = Widget->palette();
    const QColor Color = Palette.color(RoleOf(Value));
    Palette.setColor(QPalette::Base, Color);
    Palette.setColor(QPalette::Window, Color);
    Widget->setPalette(Palette);
    Widget->setAutoFillBackground(true);
}

} // namespace forms
