/*
 * Drives windows from a test by posting input, pumping the thread's messages and reading back
 * text, class, style and bounds. Modal calls block the test, so a thread timer does the work
 * meanwhile: WithDialogs publishes a watch record through a shared pointer, and Tick finds each
 * dialog, runs the next action on it and closes it if it stays open too long. The pointer is set
 * only while WithDialogs runs, so such calls must not nest.
 */
#include "window/win32/WindowDriver.h"

#include <chrono>

namespace snftest {

namespace {

struct TDialogWatch {
    std::vector<TDialogAction> Actions;
    std::chrono::steady_clock::time_point Deadline;
    std::size_t Done = 0;
    HWND Current = nullptr; // the dialog the last action went to
};
TDialogWatch* Watch = nullptr;

BOOL CALLBACK FindDialog(HWND Window, LPARAM Found) {
    if (::IsWindowVisible(Window) && ClassOf(Window) == L"#32770") {
        *reinterpret_cast<HWND*>(Found) = Window;
        return FALSE;
    }
    return TRUE;
}

// Called from whatever message loop runs, the dialogs' own included.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!Watch)
        return;
    // A dialog already served gets no second action while it stays visible. Past its deadline it
    // is sent WM_CLOSE on each tick until it goes.
    if (Watch->Current && ::IsWindow(Watch->Current) && ::IsWindowVisible(Watch->Current)) {
        if (std::chrono::steady_clock::now() > Watch->Deadline)
            ::PostMessageW(Watch->Current, WM_CLOSE, 0, 0);
        return;
    }
    Watch->Current = nullptr;
    HWND Dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&Dialog));
    if (!Dialog)
        return;
    Watch->Current = Dialog;
    Watch->Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Current and Done are updated before the action's body runs, so a tick arriving while it
    // pumps messages does not start it again. Dialogs beyond the list get no action and wait for
    // the deadline.
    if (Watch->Done < Watch->Actions.size())
        Watch->Actions[Watch->Done++](Dialog);
}

BOOL CALLBACK FindMessageText(HWND Child, LPARAM Text) {
    if (ClassOf(Child) == L"Static" && !(StyleOf(Child) & SS_ICON) && !TextOf(Child).empty()) {
        *reinterpret_cast<std::wstring*>(Text) = TextOf(Child);
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND HandleNamed(const TForm1& Form, const std::string& Name) {
    const std::pair<const char*, HWND> Windows[] = {
        {"Form1", Form.Handle()},  {"GroupBox1", Form.GroupBox1},
        {"Label1", Form.Label1},   {"Edit1", Form.Edit1},
        {"Button1", Form.Button1}, {"ProgressBar1", Form.ProgressBar1},
    };
    for (const auto& [Named, Window] : Windows)
        if (Name == Named)
            return Window;
    return nullptr;
}

std::wstring TextOf(HWND Window) {
    // The extra character holds the terminator: for "abc" the buffer is 4 long, 3 are copied, and
    // the resize drops the rest.
    std::wstring Text(static_cast<std::size_t>(::GetWindowTextLengthW(Window)) + 1, L'\0');
    Text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(Window, Text.data(), static_cast<int>(Text.size()))));
    return Text;
}

std::wstring ClassOf(HWND Window) {
    wchar_t Name[64] = {};
    ::GetClassNameW(Window, Name, 64);
    return Name;
}

RECT BoundsOf(HWND Window) {
    RECT Bounds;
    ::GetWindowRect(Window, &Bounds);
    // GetParent returns the owner for a popup, hence the WS_CHILD test. The RECT is mapped as two
    // points.
    if (HWND Parent = ::GetParent(Window); Parent && (StyleOf(Window) & WS_CHILD))
        ::MapWindowPoints(HWND_DESKTOP, Parent, reinterpret_cast<POINT*>(&Bounds), 2);
    return Bounds;
}

LONG_PTR StyleOf(HWND Window) {
    return ::GetWindowLongPtrW(Window, GWL_STYLE);
}

LONG_PTR ExStyleOf(HWND Window) {
    return ::GetWindowLongPtrW(Window, GWL_EXSTYLE);
}

void PressKey(const TForm1& Form, UINT Key, bool Extended) {
    HWND Focus = ::GetFocus();
    // Bit 24 of lParam marks an extended key.
    const LPARAM Flags = Extended ? 0x01000000 : 0;
    ::PostMessageW(Focus, WM_KEYDOWN, Key, 1 | Flags);
    ::PostMessageW(Focus, WM_KEYUP, Key, static_cast<LPARAM>(0xC0000001u) | Flags);
    ProcessMessages(Form);
}

std::optional<int> ProcessMessages(const TForm1& Form) {
    MSG Message;
    while (::PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        if (Message.message == WM_QUIT)
            return static_cast<int>(Message.wParam);
        DispatchFormMessage(Form, Message);
    }
    return std::nullopt;
}

std::size_t WithDialogs(const std::function<void()>& Modal, std::vector<TDialogAction> Actions) {
    TDialogWatch Current{std::move(Actions), {}};
    Watch = &Current;
    // Without a window the timer gets a new id, which KillTimer needs.
    const UINT_PTR Timer = ::SetTimer(nullptr, 0, 20, Tick);
    Modal();
    ::KillTimer(nullptr, Timer);
    Watch = nullptr;
    return Current.Done;
}

bool WithDialog(const std::function<void()>& Modal, const TDialogAction& Action) {
    return WithDialogs(Modal, {Action}) == 1;
}

std::wstring MessageTextOf(HWND Box) {
    std::wstring Text;
    ::EnumChildWindows(Box, FindMessageText, reinterpret_cast<LPARAM>(&Text));
    return Text;
}

} // namespace snftest
