// The Qt widget behind a control. A widget can go before its control does (Qt deletes children
// with their parent), so it is held by a guarded pointer and deleted only if still there.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

namespace forms {

class TNativeControl {
public:
    explicit TNativeControl(QWidget* Widget) : FWidget(Widget) {}
    ~TNativeControl() { delete FWidget.data(); }
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    QWidget* Widget() const { return FWidget.data(); }
    template <class T> T* As() const { return static_cast<T*>(FWidget.data()); }

private:
    QPointer<QWidget> FWidget;
};

// Our strings are the system's multibyte text, which Qt reads as UTF-8 on this platform.
inline QString ToQString(const std::string& Text) {
    return QString::fromStdString(Text);
}
inline std::string FromQString(const QString& Text) {
    return Text.toStdString();
}

} // namespace forms
