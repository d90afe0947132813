// The Qt widget behind a control, and what every kind of widget does the same way. A widget
// can go before its control does (Qt deletes children with their parent), so it is held by a
// guarded pointer and deleted only if still there.
#pragma once

#include "forms/NativeControl.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

namespace forms {

// Our strings are the system's multibyte text, which Qt reads as UTF-8 on this platform.
inline QString ToQString(const std::string& Text) {
    return QString::fromStdString(Text);
}
inline std::string FromQString(const QString& Text) {
    return Text.toStdString();
}

class TQtWidgetHolder {
public:
    TQtWidgetHolder(const TQtWidgetHolder&) = delete;
    TQtWidgetHolder& operator=(const TQtWidgetHolder&) = delete;

    QWidget* Widget() const { return FWidget.data(); }
    template <class T> T* As() const { return static_cast<T*>(FWidget.data()); }

protected:
    explicit TQtWidgetHolder(QWidget* Widget) : FWidget(Widget) {}
    ~TQtWidgetHolder() { delete FWidget.data(); }

private:
    QPointer<QWidget> FWidget;
};

// The widget behind a control of this backend; nullptr once Qt has deleted it.
QWidget* WidgetOf(const INativeControl& Control);

template <class Interface> class TQtControl : public Interface, public TQtWidgetHolder {
public:
    explicit TQtControl(QWidget* Widget) : TQtWidgetHolder(Widget) {}

    void SetParent(INativeControl* Parent) override {
        if (QWidget* W = Widget()) {
            W->setParent(Parent ? WidgetOf(*Parent) : nullptr);
            if (Parent)
                W->show();
        }
    }
    // Controls sit at fixed places: no Qt layouts, the stored coordinates rule.
    void SetBounds(int Left, int Top, int Width, int Height) override {
        if (QWidget* W = Widget())
            W->setGeometry(Left, Top, Width, Height);
    }
    void SetText(const std::string&) override {}
    void SetName(const std::string& Name) override {
        if (QWidget* W = Widget())
            W->setObjectName(ToQString(Name));
    }
    void SetAccessibleName(const std::string& Name) override {
        if (QWidget* W = Widget(); W && W->accessibleName().isEmpty())
            W->setAccessibleName(ToQString(Name));
    }

    // A tab stop takes the focus from Tab and from the mouse; otherwise only from the mouse.
    // Controls made unable to take the focus stay so.
    void SetTabStop(bool Value) override {
        QWidget* W = Widget();
        if (W && W->focusPolicy() != Qt::NoFocus)
            W->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
    }
    bool CanFocus() const override {
        QWidget* W = Widget();
        return W && W->focusPolicy() != Qt::NoFocus && W->isEnabled() && !W->isHidden();
    }
    bool Focused() const override {
        QWidget* W = Widget();
        return W && W->hasFocus();
    }
    void SetFocus() override {
        if (QWidget* W = Widget())
            W->setFocus(Qt::OtherFocusReason);
    }
};

} // namespace forms
