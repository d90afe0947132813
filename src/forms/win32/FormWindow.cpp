#include "forms/win32/FormWindow.h"

#include "forms/win32/Win32Form.h"

namespace forms {

namespace {

constexpr const wchar_t* FormClassName = L"SnfUnpackForm";

// The control that gets the focus when the form gets the activation back: the one that had it,
// otherwise the first tab stop.
void RestoreFocus(HWND Window, TWin32Form& Form) {
    if (Form.LastFocus && ::IsWindow(Form.LastFocus) && ::IsChild(Window, Form.LastFocus)) {
        ::SetFocus(Form.LastFocus);
        return;
    }
    if (INativeControl* First = Form.Listener()->FirstTabStop())
        First->SetFocus();
}

// A form's colours for the controls that leave them to their parent: its background colour,
// and its font's colour for the text.
HBRUSH FormColors(const TWin32Form& Form, HDC Dc) {
    ::SetTextColor(Dc, SystemColor(Form.FontColor()));
    ::SetBkColor(Dc, SystemColor(Form.Color()));
    return SystemBrush(Form.Color());
}

LRESULT CALLBACK FormProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    auto* Form = dynamic_cast<TWin32Form*>(NativeOf(Window));
    if (!Form || !Form->Listener())
        return ::DefWindowProcW(Window, Message, WParam, LParam);

    if (LRESULT Result = 0; RouteToSender(Message, WParam, LParam, Result))
        return Result;
    switch (Message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(FormColors(*Form, reinterpret_cast<HDC>(WParam)));
    case WM_ERASEBKGND: {
        RECT Client;
        ::GetClientRect(Window, &Client);
        ::FillRect(reinterpret_cast<HDC>(WParam), &Client, SystemBrush(Form->Color()));
        return 1;
    }
    case WM_ACTIVATE:
        // A plain window forgets its focused control when another window (the file dialog, the
        // error box) takes over; the keyboard would come back to no control at all.
        if (LOWORD(WParam) == WA_INACTIVE) {
            if (HWND Focus = ::GetFocus(); Focus && ::IsChild(Window, Focus))
                Form->LastFocus = Focus;
        } else if (!HIWORD(WParam)) { // not minimised
            RestoreFocus(Window, *Form);
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(Window, *Form);
        return 0;
    case WM_CLOSE:
        // The form keeps its window until it is destroyed; the form decides what closing means
        // (the main form's ends the program's message loop).
        ::ShowWindow(Window, SW_HIDE);
        Form->Listener()->NativeClosed();
        return 0;
    default:
        return ::DefWindowProcW(Window, Message, WParam, LParam);
    }
}

const wchar_t* FormClass() {
    static const ATOM Class = [] {
        WNDCLASSEXW Info{};
        Info.cbSize = sizeof Info;
        Info.lpfnWndProc = FormProc;
        Info.hInstance = ::GetModuleHandleW(nullptr);
        Info.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // The program's icon from its resources, until the form sets its own.
        Info.hIcon = ::LoadIconW(Info.hInstance, MAKEINTRESOURCEW(1));
        Info.lpszClassName = FormClassName;
        return ::RegisterClassExW(&Info);
    }();
    (void)Class;
    return FormClassName;
}

} // namespace

HWND CreateFormWindow() {
    return ::CreateWindowExW(0, FormClass(), L"", WS_OVERLAPPED | WS_CLIPCHILDREN, CW_USEDEFAULT,
                             CW_USEDEFAULT, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                             nullptr);
}

TWin32Form* FormOf(HWND Window) {
    HWND Root = Window ? ::GetAncestor(Window, GA_ROOT) : nullptr;
    auto* Form = dynamic_cast<TWin32Form*>(NativeOf(Root));
    return Form && Form->Listener() ? Form : nullptr;
}

bool HandleFormKey(const MSG& Message) {
    if (Message.message != WM_KEYDOWN)
        return false;
    TWin32Form* Form = FormOf(Message.hwnd);
    if (!Form)
        return false;
    switch (Message.wParam) {
    case VK_TAB: {
        if (::GetKeyState(VK_CONTROL) < 0)
            return false;
        const bool Forward = ::GetKeyState(VK_SHIFT) >= 0;
        if (INativeControl* Next = Form->Listener()->NextTabStop(Forward)) {
            Next->SetFocus();
            if (dynamic_cast<TWin32Window&>(*Next).SelectAllOnTab)
                ::SendMessageW(HandleOf(*Next), EM_SETSEL, 0, -1);
        }
        return true;
    }
    case VK_RETURN:
        // Only buttons give commands.
        if (TWin32Window* Focused = NativeOf(::GetFocus());
            Focused && Focused->OnCommand && ::IsChild(Form->Handle(), Focused->Handle()))
            Focused->OnCommand();
        return true;
    case VK_ESCAPE:
        return true;
    default:
        return false;
    }
}

void DispatchFormMessage(const MSG& Message) {
    if (HandleFormKey(Message))
        return;
    ::TranslateMessage(&Message);
    ::DispatchMessageW(&Message);
}

} // namespace forms
