/*
 * Answers accessibility queries about bar widgets and reports their value changes. Qt asks the
 * installed factory for an interface, which keeps no copy of the numbers and reads range and
 * position from the widget at each query. Changes go the other way: ValueChanged sends an event to
 * the test listener if one is set, else to Qt.
 */
#include "forms/qt/ProgressBarAccessible.h"

#include "forms/qt/ProgressBarWidget.h"

namespace forms {

namespace {

TProgressBarAccessible::TListener ListenerForTests = nullptr;

QAccessibleInterface* CreateFor(const QString& ClassName, QObject* Object) {
    // The bar widget has no meta-object of its own; Qt asks by its base class's name.
    if (ClassName != QLatin1String("QWidget"))
        return nullptr;
    // Plain widgets of other kinds arrive under the same name; nullptr for them lets Qt try its
    // other factories.
    auto* Widget = dynamic_cast<TProgressBarWidget*>(Object);
    return Widget ? new TProgressBarAccessible(Widget) : nullptr;
}

} // namespace

TProgressBarAccessible::TProgressBarAccessible(TProgressBarWidget* Widget)
    : QAccessibleWidget(Widget, QAccessible::ProgressBar) {}

void TProgressBarAccessible::Install() {
    static const bool Installed = (QAccessible::installFactory(&CreateFor), true);
    (void)Installed;
}

void TProgressBarAccessible::ValueChanged(TProgressBarWidget* Widget, int Value) {
    if (!ListenerForTests && !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent Event(Widget, Value);
    if (ListenerForTests)
        ListenerForTests(Event);
    else
        QAccessible::updateAccessibility(&Event);
}

void TProgressBarAccessible::SetListenerForTests(TListener Listener) {
    ListenerForTests = Listener;
}

void* TProgressBarAccessible::interface_cast(QAccessible::InterfaceType Type) {
    // Qt casts the void* straight back to the value interface, so it must point at that base, not
    // at the start of the object.
    if (Type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
}

const TProgressBarWidget& TProgressBarAccessible::Bar() const {
    return *static_cast<const TProgressBarWidget*>(widget());
}

QVariant TProgressBarAccessible::currentValue() const {
    return Bar().Position();
}

QVariant TProgressBarAccessible::maximumValue() const {
    return Bar().Max();
}

QVariant TProgressBarAccessible::minimumValue() const {
    return Bar().Min();
}

QVariant TProgressBarAccessible::minimumStepSize() const {
    return 1;
}

} // namespace forms
