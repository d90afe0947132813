/*
 * Ties a native window to its C++ object through the window's user data. A child window is created
 * under a hidden parking parent and subclassed, so its messages pass through OnMessage before the
 * system's own procedure. What a control sends to its parent goes another way: the parent calls
 * RouteToSender, which finds the sender's object and runs its OnCommand or OnColor. The helpers at
 * the end turn the layer's colours and texts into what Windows calls take.
 */
#include "forms/win32/Win32Window.h"

#include "rtl/WideText.h"

#include <commctrl.h>

namespace forms {

namespace {

// Where child windows wait for their parent: a window that is never shown.
HWND ParkingWindow() {
    static const HWND Parking = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
    return Parking;
}

void EnsureCommonControls() {
    // The static initialiser runs once, before the first child window is made, because the
    // progress class must be registered by then.
    static const bool Done = [] {
        INITCOMMONCONTROLSEX Classes{sizeof(INITCOMMONCONTROLSEX),
                                     ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
        return ::InitCommonControlsEx(&Classes) != FALSE;
    }();
    (void)Done;
}

// Child controls get their own IDs, away from IDOK and IDCANCEL, which the system's keyboard
// handling sends on its own.
UINT_PTR NextControlId() {
    static UINT_PTR Next = 1000;
    return Next++;
}

LRESULT CALLBACK ChildProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                           DWORD_PTR) {
    if (TWin32Window* Native = NativeOf(Window); Native && Native->OnMessage) {
        LRESULT Result = 0;
        if (Native->OnMessage(Message, WParam, LParam, Result))
            return Result;
    }
    return ::DefSubclassProc(Window, Message, WParam, LParam);
}

} // namespace

TWin32Window::TWin32Window(const wchar_t* ClassName, DWORD Style, DWORD ExStyle) {
    EnsureCommonControls();
    // Messages sent during creation do not reach OnMessage: the user data and the subclass are set
    // only afterwards.
    FHandle = ::CreateWindowExW(ExStyle, ClassName, L"", Style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                ParkingWindow(), reinterpret_cast<HMENU>(NextControlId()),
                                ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowSubclass(FHandle, ChildProc, 0, 0);
}

// Only the user data is set: without the subclass, ChildProc does not feed this window's messages
// to OnMessage.
TWin32Window::TWin32Window(HWND Handle) : FHandle(Handle) {
    ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TWin32Window::~TWin32Window() {
    // The window may be gone already, since destroying a parent window destroys its children too.
    if (::IsWindow(FHandle)) {
        // Messages sent while the window goes must not find this object.
        ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        ::RemoveWindowSubclass(FHandle, ChildProc, 0);
        ::DestroyWindow(FHandle);
    }
}

TWin32Window* NativeOf(HWND Handle) {
    // The user data of another thread's window, perhaps in another process, is not taken for a
    // pointer here.
    if (!Handle || ::GetWindowThreadProcessId(Handle, nullptr) != ::GetCurrentThreadId())
        return nullptr;
    auto* Native = reinterpret_cast<TWin32Window*>(::GetWindowLongPtrW(Handle, GWLP_USERDATA));
    return Native && Native->Handle() == Handle ? Native : nullptr;
}

// Every control of this backend comes from its factory, so each one has a window.
HWND HandleOf(const INativeControl& Control) {
    return dynamic_cast<const TWin32Window&>(Control).Handle();
}

bool RouteToSender(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    TWin32Window* Sender = NativeOf(reinterpret_cast<HWND>(LParam));
    // A menu or accelerator command carries a null LParam, finds no sender and stays with the
    // caller.
    if (!Sender)
        return false;
    switch (Message) {
    case WM_COMMAND:
        // The high word is the notification code: an edit's EN_CHANGE (0x0300) is not BN_CLICKED
        // (0), so it is left to the caller.
        if (HIWORD(WParam) != BN_CLICKED || !Sender->OnCommand)
            return false;
        Sender->OnCommand();
        Result = 0;
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        if (!Sender->OnColor)
            return false;
        Result = reinterpret_cast<LRESULT>(Sender->OnColor(reinterpret_cast<HDC>(WParam)));
        return true;
    default:
        return false;
    }
}

COLORREF SystemColor(TColor Color) {
    switch (Color) {
    case clWindow:
        return ::GetSysColor(COLOR_WINDOW);
    case clWindowText:
        return ::GetSysColor(COLOR_WINDOWTEXT);
    default:
        return ::GetSysColor(COLOR_BTNFACE);
    }
}

// Keep these cases the same as in SystemColor, or a text's background colour and the brush around
// it will differ.
HBRUSH SystemBrush(TColor Color) {
    switch (Color) {
    case clWindow:
        return ::GetSysColorBrush(COLOR_WINDOW);
    case clWindowText:
        return ::GetSysColorBrush(COLOR_WINDOWTEXT);
    default:
        return ::GetSysColorBrush(COLOR_BTNFACE);
    }
}

std::wstring ToWide(const std::string& Text) {
    return rtl::Utf8ToWide(Text);
}

std::string FromWide(const std::wstring& Text) {
    return rtl::WideToUtf8(Text);
}

} // namespace forms
