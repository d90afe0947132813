// What assistive technology sees of a progress bar: a progress bar with the bar's own range and
// position. The widget paints the bar itself, and Qt would otherwise show it as a plain filler.
#pragma once

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace forms {

class TProgressBarWidget;

class TProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TProgressBarAccessible(TProgressBarWidget* Widget);

    // Makes Qt build this interface for every bar widget; once is enough, more does no harm.
    static void Install();

    // Tells assistive clients that the bar's value moved, only while one listens: a long run
    // then costs nothing more than the question.
    static void ValueChanged(TProgressBarWidget* Widget, int Value);

    // For tests only: Qt's offscreen platform has no accessibility bridge, so there nobody ever
    // listens and Qt drops every event. A listener set here stands for an assistive client and
    // gets the events instead of the bridge; nullptr leaves it to Qt again.
    using TListener = void (*)(QAccessibleValueChangeEvent& Event);
    static void SetListenerForTests(TListener Listener);

    void* interface_cast(QAccessible::InterfaceType Type) override;

    QVariant currentValue() const override;
    // The bar shows what the program does; nobody else moves it.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const TProgressBarWidget& Bar() const;
};

} // namespace forms
