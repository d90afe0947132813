#include "forms/Form.h"

#include "forms/TabOrder.h"
#include "forms/qt/AccessibleNames.h"
#include "forms/qt/Colors.h"
#include "forms/qt/FormWidget.h"
#include "forms/qt/NativeControl.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>

#include <cstdlib>

namespace forms {

namespace {

QWidget* Window(const TForm& Form) {
    return Form.Native().Widget();
}

} // namespace

TForm::TForm() : TWinControl(std::make_unique<TNativeControl>(new TFormWidget(*this))) {
    ApplyWindowFlags();
    SetFont(FFont);
    SetColor(FColor);
}

TForm::~TForm() {
    // The components go while the window they sit in is still there.
    DestroyComponents();
}

void TForm::ApplyWindowFlags() {
    // Asking for each button by itself leaves out the ones not asked for, maximise included.
    Qt::WindowFlags Flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderStyle == bsNone)
        Flags = Qt::Window | Qt::FramelessWindowHint;
    if (FBorderIcons & biSystemMenu)
        Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (FBorderIcons & biMinimize)
        Flags |= Qt::WindowMinimizeButtonHint;
    if (FBorderIcons & biMaximize)
        Flags |= Qt::WindowMaximizeButtonHint;
    Window(*this)->setWindowFlags(Flags);
}

void TForm::SetColor(TColor Value) {
    FColor = Value;
    QWidget* W = Window(*this);
    QPalette Palette = W->palette();
    Palette.setColor(QPalette::Window, Palette.color(RoleOf(Value)));
    W->setPalette(Palette);
    W->setAutoFillBackground(true);
}

void TForm::SetFont(const TFont& Value) {
    FFont = Value;
    QFont Font(ToQString(Value.Name()));
    // Where the named family is missing, the system's sans serif stands in.
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(std::abs(Value.Height()));
    QWidget* W = Window(*this);
    W->setFont(Font);
    QPalette Palette = W->palette();
    const QColor Text = Palette.color(RoleOf(Value.Color()));
    for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Palette.setColor(Role, Text);
    W->setPalette(Palette);
}

void TForm::SetIcon(std::vector<unsigned char> Value) {
    FIcon = std::move(Value);
    QPixmap Picture;
    if (!FIcon.empty())
        Picture.loadFromData(FIcon.data(), static_cast<uint>(FIcon.size()), "PNG");
    Window(*this)->setWindowIcon(Picture.isNull() ? QIcon() : QIcon(Picture));
}

int TForm::CurrentTextHeight() const {
    return QFontMetrics(Window(*this)->font()).height();
}

// Assistive technology meets the form when it shows; its controls are named by then.
void TForm::Show() {
    QWidget* W = Window(*this);
    NameControlsAfterLabels(*this);
    W->show();
    if (!ActiveControl())
        if (TWinControl* First = FindNextControl(*this, nullptr, true))
            First->SetFocus();
    W->activateWindow();
}

void TForm::Close() {
    Window(*this)->close();
}

bool TForm::Visible() const {
    return Window(*this)->isVisible();
}

TWinControl* TForm::ActiveControl() const {
    QWidget* Focus = Window(*this)->focusWidget();
    if (!Focus)
        return nullptr;
    for (int I = 0; I < ComponentCount(); ++I)
        if (auto* Control = dynamic_cast<TWinControl*>(Components(I)))
            if (Control->Native().Widget() == Focus)
                return Control;
    return nullptr;
}

// Left and Top place the frame; a fixed border makes the client size the only size there is.
void TForm::ApplyBounds() {
    QWidget* W = Window(*this);
    W->move(Left(), Top());
    if (FBorderStyle == bsSizeable) {
        W->setMinimumSize(0, 0);
        W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        W->resize(FClientWidth, FClientHeight);
    } else {
        W->setFixedSize(FClientWidth, FClientHeight);
    }
}

void TForm::ApplyCaption() {
    Window(*this)->setWindowTitle(ToQString(Caption()));
}

} // namespace forms
