#include "forms/qt/QtForm.h"

#include "forms/Scaling.h"
#include "forms/qt/Colors.h"
#include "forms/qt/FormWidget.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>

#include <cstdlib>

namespace forms {

TQtForm::TQtForm(INativeFormListener& Listener) : TQtControl(new TFormWidget(Listener)) {}

void TQtForm::ForgetListener() {
    if (auto* Window = As<TFormWidget>())
        Window->ForgetListener();
}

void TQtForm::SetText(const std::string& Text) {
    Widget()->setWindowTitle(ToQString(Text));
}

void TQtForm::SetWindowFlags(TBorderStyle Style, TBorderIcons Icons) {
    FBorderStyle = Style;
    // Asking for each button by itself leaves out the ones not asked for, maximise included.
    Qt::WindowFlags Flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Style == bsNone)
        Flags = Qt::Window | Qt::FramelessWindowHint;
    if (Icons & biSystemMenu)
        Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Icons & biMinimize)
        Flags |= Qt::WindowMinimizeButtonHint;
    if (Icons & biMaximize)
        Flags |= Qt::WindowMaximizeButtonHint;
    Widget()->setWindowFlags(Flags);
}

// Left and Top place the frame; a fixed border makes the client size the only size there is.
void TQtForm::SetFrame(int Left, int Top, int ClientWidth, int ClientHeight) {
    QWidget* W = Widget();
    W->move(Left, Top);
    if (FBorderStyle == bsSizeable) {
        W->setMinimumSize(0, 0);
        W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        W->resize(ClientWidth, ClientHeight);
    } else {
        W->setFixedSize(ClientWidth, ClientHeight);
    }
}

void TQtForm::SetColor(TColor Value) {
    QWidget* W = Widget();
    QPalette Palette = W->palette();
    Palette.setColor(QPalette::Window, Palette.color(RoleOf(Value)));
    W->setPalette(Palette);
    W->setAutoFillBackground(true);
}

// Qt's pixels are logical ones at 96 per inch; Qt itself scales them to the screen.
void TQtForm::SetFont(const TFont& Value, int PixelsPerInch) {
    QFont Font(ToQString(Value.Name()));
    // Where the named family is missing, the system's sans serif stands in.
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(MulDiv(std::abs(Value.Height()), 96, PixelsPerInch));
    QWidget* W = Widget();
    W->setFont(Font);
    QPalette Palette = W->palette();
    const QColor Text = Palette.color(RoleOf(Value.Color()));
    for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Palette.setColor(Role, Text);
    W->setPalette(Palette);
}

void TQtForm::SetIcon(const std::vector<unsigned char>& Png) {
    QPixmap Picture;
    if (!Png.empty())
        Picture.loadFromData(Png.data(), static_cast<uint>(Png.size()), "PNG");
    Widget()->setWindowIcon(Picture.isNull() ? QIcon() : QIcon(Picture));
}

int TQtForm::TextHeight() const {
    return QFontMetrics(Widget()->font()).height();
}

void TQtForm::Show() {
    Widget()->show();
}

void TQtForm::Activate() {
    Widget()->activateWindow();
}

void TQtForm::Close() {
    Widget()->close();
}

bool TQtForm::Visible() const {
    return Widget()->isVisible();
}

// Qt keeps the window's focus widget while another window is active.
bool TQtForm::HoldsFocus(const INativeControl& Control) const {
    QWidget* Focus = Widget()->focusWidget();
    return Focus && WidgetOf(Control) == Focus;
}

} // namespace forms
