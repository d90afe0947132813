#include "forms/win32/Win32Form.h"

#include "forms/win32/FormWindow.h"

namespace forms {

namespace {

int ScreenPixelsPerInch() {
    HDC Screen = ::GetDC(nullptr);
    const int Dpi = ::GetDeviceCaps(Screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, Screen);
    return Dpi > 0 ? Dpi : 96;
}

BOOL CALLBACK SendFont(HWND Child, LPARAM Font) {
    ::SendMessageW(Child, WM_SETFONT, static_cast<WPARAM>(Font), TRUE);
    return TRUE;
}

} // namespace

void TakeFormFont(HWND Control) {
    if (auto* Form = dynamic_cast<TWin32Form*>(NativeOf(::GetAncestor(Control, GA_ROOT))))
        ::SendMessageW(Control, WM_SETFONT, reinterpret_cast<WPARAM>(Form->Font()), TRUE);
}

TWin32Form::TWin32Form(INativeFormListener& Listener)
    : TWin32Control(CreateFormWindow()), FListener(&Listener) {}

TWin32Form::~TWin32Form() {
    // The window goes first, its messages no longer finding this object, then what it drew with.
    ::SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
    ::DestroyWindow(Handle());
    if (FFont)
        ::DeleteObject(FFont);
    if (FIcon)
        ::DestroyIcon(FIcon);
}

// A thin fixed frame has no sizing border; each title-bar button is there only when asked for,
// and the close box comes with the system menu.
void TWin32Form::SetWindowFlags(TBorderStyle Style, TBorderIcons Icons) {
    FBorderStyle = Style;
    HWND W = Handle();
    const LONG_PTR Visible = ::GetWindowLongPtrW(W, GWL_STYLE) & WS_VISIBLE;
    LONG_PTR Flags = WS_CLIPCHILDREN | Visible;
    switch (Style) {
    case bsNone:
        Flags |= WS_POPUP;
        break;
    case bsSingle:
        Flags |= WS_OVERLAPPED | WS_CAPTION;
        break;
    case bsSizeable:
        Flags |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
        break;
    }
    if (Style != bsNone) {
        if (Icons & biSystemMenu)
            Flags |= WS_SYSMENU;
        if (Icons & biMinimize)
            Flags |= WS_MINIMIZEBOX;
        if (Icons & biMaximize)
            Flags |= WS_MAXIMIZEBOX;
    }
    ::SetWindowLongPtrW(W, GWL_STYLE, Flags);
    ::SetWindowPos(W, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Left and Top place the frame; the outer size is the client size plus the system's frame and
// title bar.
void TWin32Form::SetFrame(int Left, int Top, int ClientWidth, int ClientHeight) {
    HWND W = Handle();
    RECT Outer{0, 0, ClientWidth, ClientHeight};
    ::AdjustWindowRectEx(&Outer, static_cast<DWORD>(::GetWindowLongPtrW(W, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(W, GWL_EXSTYLE)));
    ::SetWindowPos(W, nullptr, Left, Top, Outer.right - Outer.left, Outer.bottom - Outer.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Form::SetColor(TColor Value) {
    FColor = Value;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

// The height is given at the layout's resolution; on another screen it grows with the screen's
// pixel density, and the layout follows the text height that results.
void TWin32Form::SetFont(const TFont& Value, int PixelsPerInch) {
    FFontColor = Value.Color();
    LOGFONTW Font{};
    Font.lfHeight = ::MulDiv(Value.Height(), ScreenPixelsPerInch(), PixelsPerInch);
    Font.lfWeight = FW_NORMAL;
    Font.lfCharSet = DEFAULT_CHARSET;
    const std::wstring Face = ToWide(Value.Name());
    Face.copy(Font.lfFaceName, LF_FACESIZE - 1);
    HFONT Created = ::CreateFontIndirectW(&Font);
    ::EnumChildWindows(Handle(), SendFont, reinterpret_cast<LPARAM>(Created));
    // The old font goes once no control uses it.
    if (FFont)
        ::DeleteObject(FFont);
    FFont = Created;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

// PNG data makes an icon directly; the system scales it to the small and large icon sizes.
void TWin32Form::SetIcon(const std::vector<unsigned char>& Png) {
    HICON Icon = nullptr;
    if (!Png.empty())
        Icon = ::CreateIconFromResourceEx(const_cast<PBYTE>(Png.data()),
                                          static_cast<DWORD>(Png.size()), TRUE, 0x00030000, 0, 0,
                                          LR_DEFAULTCOLOR);
    HWND W = Handle();
    ::SendMessageW(W, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Icon));
    ::SendMessageW(W, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Icon));
    if (FIcon)
        ::DestroyIcon(FIcon);
    FIcon = Icon;
}

int TWin32Form::TextHeight() const {
    HDC Screen = ::GetDC(nullptr);
    HGDIOBJ Old = ::SelectObject(Screen, FFont);
    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(Screen, &Metrics);
    ::SelectObject(Screen, Old);
    ::ReleaseDC(nullptr, Screen);
    return Metrics.tmHeight;
}

void TWin32Form::Show() {
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetForegroundWindow(Handle());
}

void TWin32Form::Close() {
    ::SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

bool TWin32Form::Visible() const {
    return ::IsWindowVisible(Handle()) != FALSE;
}

bool TWin32Form::HoldsFocus(const INativeControl& Control) const {
    HWND Focus = ::GetFocus();
    return Focus && Focus == HandleOf(Control);
}

} // namespace forms
