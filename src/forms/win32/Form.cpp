#include "forms/Form.h"

#include "forms/TabOrder.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/NativeControl.h"

namespace forms {

namespace {

HWND Window(const TForm& Form) {
    return Form.Native().Handle();
}

int ScreenPixelsPerInch() {
    HDC Screen = ::GetDC(nullptr);
    const int Dpi = ::GetDeviceCaps(Screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, Screen);
    return Dpi > 0 ? Dpi : 96;
}

// Hands the form's font to every control inside it.
void SendFont(const TWinControl& Parent, HFONT Font) {
    for (int I = 0; I < Parent.ControlCount(); ++I) {
        TControl* Child = Parent.Controls(I);
        ::SendMessageW(Child->Native().Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font), TRUE);
        if (auto* Container = dynamic_cast<TWinControl*>(Child))
            SendFont(*Container, Font);
    }
}

} // namespace

TForm::TForm() : TWinControl(std::make_unique<TNativeControl>(CreateFormWindow())) {
    ApplyWindowFlags();
    SetFont(FFont);
    SetColor(FColor);
}

TForm::~TForm() {
    // From here on the window's messages no longer reach this form.
    Native().Control = nullptr;
    // The components go while the window they sit in is still there.
    DestroyComponents();
}

// A thin fixed frame has no sizing border; each title-bar button is there only when asked for,
// and the close box comes with the system menu.
void TForm::ApplyWindowFlags() {
    HWND W = Window(*this);
    const LONG_PTR Visible = ::GetWindowLongPtrW(W, GWL_STYLE) & WS_VISIBLE;
    LONG_PTR Style = WS_CLIPCHILDREN | Visible;
    switch (FBorderStyle) {
    case bsNone:
        Style |= WS_POPUP;
        break;
    case bsSingle:
        Style |= WS_OVERLAPPED | WS_CAPTION;
        break;
    case bsSizeable:
        Style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
        break;
    }
    if (FBorderStyle != bsNone) {
        if (FBorderIcons & biSystemMenu)
            Style |= WS_SYSMENU;
        if (FBorderIcons & biMinimize)
            Style |= WS_MINIMIZEBOX;
        if (FBorderIcons & biMaximize)
            Style |= WS_MAXIMIZEBOX;
    }
    ::SetWindowLongPtrW(W, GWL_STYLE, Style);
    ::SetWindowPos(W, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm::SetColor(TColor Value) {
    FColor = Value;
    ::InvalidateRect(Window(*this), nullptr, TRUE);
}

// The height is given at 96 pixels per inch; on another screen it grows with the screen's
// pixel density, and the layout follows the text height that results.
void TForm::SetFont(const TFont& Value) {
    FFont = Value;
    LOGFONTW Font{};
    Font.lfHeight = ::MulDiv(Value.Height(), ScreenPixelsPerInch(), 96);
    Font.lfWeight = FW_NORMAL;
    Font.lfCharSet = DEFAULT_CHARSET;
    const std::wstring Face = ToWide(Value.Name());
    Face.copy(Font.lfFaceName, LF_FACESIZE - 1);
    HFONT Created = ::CreateFontIndirectW(&Font);
    SendFont(*this, Created);
    Native().SetFont(Created); // the old font goes once no control uses it
    ::InvalidateRect(Window(*this), nullptr, TRUE);
}

// PNG data makes an icon directly; the system scales it to the small and large icon sizes.
void TForm::SetIcon(std::vector<unsigned char> Value) {
    FIcon = std::move(Value);
    HICON Icon = nullptr;
    if (!FIcon.empty())
        Icon = ::CreateIconFromResourceEx(FIcon.data(), static_cast<DWORD>(FIcon.size()), TRUE,
                                          0x00030000, 0, 0, LR_DEFAULTCOLOR);
    HWND W = Window(*this);
    ::SendMessageW(W, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Icon));
    ::SendMessageW(W, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Icon));
    Native().SetIcon(Icon);
}

int TForm::CurrentTextHeight() const {
    HDC Screen = ::GetDC(nullptr);
    HGDIOBJ Old = ::SelectObject(Screen, Native().Font());
    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(Screen, &Metrics);
    ::SelectObject(Screen, Old);
    ::ReleaseDC(nullptr, Screen);
    return Metrics.tmHeight;
}

void TForm::Show() {
    HWND W = Window(*this);
    ::ShowWindow(W, SW_SHOW);
    ::SetForegroundWindow(W);
    if (!ActiveControl())
        if (TWinControl* First = FindNextControl(*this, nullptr, true))
            First->SetFocus();
}

void TForm::Close() {
    ::SendMessageW(Window(*this), WM_CLOSE, 0, 0);
}

bool TForm::Visible() const {
    return ::IsWindowVisible(Window(*this)) != FALSE;
}

TWinControl* TForm::ActiveControl() const {
    HWND Focus = ::GetFocus();
    if (!Focus)
        return nullptr;
    for (int I = 0; I < ComponentCount(); ++I)
        if (auto* Control = dynamic_cast<TWinControl*>(Components(I)))
            if (Control->Native().Handle() == Focus)
                return Control;
    return nullptr;
}

// Left and Top place the frame; the outer size is the client size plus the system's frame and
// title bar.
void TForm::ApplyBounds() {
    HWND W = Window(*this);
    RECT Outer{0, 0, FClientWidth, FClientHeight};
    ::AdjustWindowRectEx(&Outer, static_cast<DWORD>(::GetWindowLongPtrW(W, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(W, GWL_EXSTYLE)));
    ::SetWindowPos(W, nullptr, Left(), Top(), Outer.right - Outer.left, Outer.bottom - Outer.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ApplyCaption() {
    ::SetWindowTextW(Window(*this), ToWide(Caption()).c_str());
}

} // namespace forms
