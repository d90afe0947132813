#include "forms/qt/QtButton.h"

#include <QPushButton>

namespace forms {

TQtButton::TQtButton(INativeButtonListener& Listener) : TQtControl(new QPushButton) {
    auto* Button = As<QPushButton>();
    // Outside a dialog Qt buttons answer Space only and never look like the default button.
    // Auto-default makes Enter click the focused button and draws it as the default while it
    // has the focus.
    Button->setAutoDefault(true);
    QObject::connect(Button, &QPushButton::clicked, [&Listener] { Listener.NativeClick(); });
}

void TQtButton::SetText(const std::string& Text) {
    As<QPushButton>()->setText(ToQString(Text));
}

} // namespace forms
