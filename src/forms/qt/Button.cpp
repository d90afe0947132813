#include "forms/Button.h"

#include "forms/Application.h"
#include "forms/qt/NativeControl.h"

#include <QPushButton>

namespace forms {

TButton::TButton() : TWinControl(std::make_unique<TNativeControl>(new QPushButton)) {
    auto* Button = Native().As<QPushButton>();
    // Outside a dialog Qt buttons answer Space only and never look like the default button.
    // Auto-default makes Enter click the focused button and draws it as the default while it
    // has the focus.
    Button->setAutoDefault(true);
    SetTabStop(true);
    // The one place a click reaches our handlers: nothing may unwind into Qt's event loop.
    QObject::connect(Button, &QPushButton::clicked, [this] {
        try {
            Click();
        } catch (...) {
            Application->HandleException(this);
        }
    });
}

void TButton::ApplyCaption() {
    Native().As<QPushButton>()->setText(ToQString(Caption()));
}

} // namespace forms
