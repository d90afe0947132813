#include "window/win32/Unit1.h"

#include "rtl/ExeName.h"
#include "rtl/SysUtils.h"
#include "rtl/WideText.h"
#include "snf/UnpackArchive.h"
#include "window/Layout.h"
#include "window/win32/ExecuteOpenDialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <utility>

using window::Form1Layout;

namespace {

constexpr const wchar_t* ClassName = L"SnfUnpackForm1";
// Away from IDOK and IDCANCEL, which IsDialogMessage sends for Enter and Escape on its own.
constexpr int FirstControlId = 1000;
// Posted to run the archives given (OpenFiles) from the message loop.
constexpr UINT RunTurnsMessage = WM_APP + 1;

const std::pair<std::string_view, HWND TForm1::*> Fields[] = {
    {"GroupBox1", &TForm1::GroupBox1}, {"Edit1", &TForm1::Edit1},
    {"Button1", &TForm1::Button1},     {"ProgressBar1", &TForm1::ProgressBar1},
    {"Label1", &TForm1::Label1},
};

// As the file dialog gives a name: absolute, with the system's separators, however long.
std::string FullPath(const std::string& Name) {
    const std::wstring Given = rtl::Utf8ToWide(Name);
    const DWORD Needed = ::GetFullPathNameW(Given.c_str(), 0, nullptr, nullptr);
    std::wstring Full(Needed, L'\0');
    const DWORD Got = Needed ? ::GetFullPathNameW(Given.c_str(), Needed, Full.data(), nullptr) : 0;
    return Got && Got < Needed ? rtl::WideToUtf8(Full.substr(0, Got)) : Name;
}

int SystemColor(window::TColor Color) {
    return Color == window::TColor::Window       ? COLOR_WINDOW
           : Color == window::TColor::WindowText ? COLOR_WINDOWTEXT
                                                 : COLOR_BTNFACE;
}

struct TSystemClass {
    const wchar_t* Name;
    DWORD Style;
    DWORD ExStyle = 0;
};

TSystemClass SystemClassOf(const window::TControlLayout& Control) {
    switch (Control.Kind) {
    case window::TKind::GroupBox:
        // Clipped out of the controls above it (see CreateControls).
        return {L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS};
    case window::TKind::Label:
        return {L"STATIC", SS_LEFT | SS_NOPREFIX};
    case window::TKind::Edit:
        return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL | (Control.ReadOnly ? ES_READONLY : 0u),
                Control.Frameless ? 0u : WS_EX_CLIENTEDGE};
    case window::TKind::Button:
        return {L"BUTTON", BS_PUSHBUTTON};
    case window::TKind::ProgressBar:
        return {PROGRESS_CLASSW, Control.Smooth ? DWORD{PBS_SMOOTH} : 0u};
    }
    return {L"STATIC", 0};
}

const window::TControlLayout* ParentOf(const window::TControlLayout& Control) {
    const std::size_t I = window::IndexOf(Control.Parent);
    return I < Form1Layout.Controls.size() ? &Form1Layout.Controls[I] : nullptr;
}

// The height grows with the screen's pixel density; the layout follows the text height drawn.
HFONT CreateFormFont(int& TextHeight) {
    HDC Screen = ::GetDC(nullptr);
    const int Dpi = ::GetDeviceCaps(Screen, LOGPIXELSY);
    LOGFONTW Font{};
    Font.lfHeight = ::MulDiv(Form1Layout.FontHeight, Dpi > 0 ? Dpi : 96, Form1Layout.PixelsPerInch);
    Font.lfWeight = FW_NORMAL;
    Font.lfCharSet = DEFAULT_CHARSET;
    rtl::Utf8ToWide(Form1Layout.FontName).copy(Font.lfFaceName, LF_FACESIZE - 1);
    HFONT Made = ::CreateFontIndirectW(&Font);
    HGDIOBJ Old = ::SelectObject(Screen, Made);
    TEXTMETRICW Metrics{};
    ::GetTextMetricsW(Screen, &Metrics);
    ::SelectObject(Screen, Old);
    ::ReleaseDC(nullptr, Screen);
    TextHeight = Metrics.tmHeight > 0 ? static_cast<int>(Metrics.tmHeight) : Form1Layout.TextHeight;
    return Made;
}

// The default button while it has the focus: IsDialogMessage clicks only a default on Enter.
LRESULT CALLBACK DefaultWhileFocused(HWND Button, UINT Message, WPARAM WParam, LPARAM LParam,
                                     UINT_PTR, DWORD_PTR) {
    if (Message == WM_SETFOCUS || Message == WM_KILLFOCUS)
        ::SendMessageW(Button, BM_SETSTYLE,
                       Message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    else if (Message == WM_NCDESTROY)
        ::RemoveWindowSubclass(Button, DefaultWhileFocused, 0);
    return ::DefSubclassProc(Button, Message, WParam, LParam);
}

// Once per form; from the second on the class exists, which is fine.
void RegisterFormClass(WNDPROC Procedure) {
    INITCOMMONCONTROLSEX Classes{sizeof Classes, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&Classes);
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = Procedure;
    Class.hInstance = ::GetModuleHandleW(nullptr);
    Class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    Class.hbrBackground = ::GetSysColorBrush(SystemColor(Form1Layout.Color));
    // The program's icon from its resources (none in the tests' program).
    Class.hIcon = ::LoadIconW(Class.hInstance, MAKEINTRESOURCEW(1));
    Class.hIconSm = static_cast<HICON>(::LoadImageW(Class.hInstance, MAKEINTRESOURCEW(1),
                                                    IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                    ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    Class.lpszClassName = ClassName;
    ::RegisterClassExW(&Class);
}

} // namespace

// With visual styles the bar glides up, driven by the message loop, which a run holds; a step
// back is drawn at once, so the bar goes one pixel past and back, painted once. A full bar
// glides its last step after the run.
void TForm1::ShowFill(bool FillChanged) {
    if (!FillChanged) {
        if (::GetTickCount64() - FAnswered >= 200)
            Answer();
        return;
    }
    const int Fill = FRange.FilledWidth(FBarWidth);
    ::SendMessageW(ProgressBar1, WM_SETREDRAW, FALSE, 0);
    if (Fill < FBarWidth)
        ::SendMessageW(ProgressBar1, PBM_SETPOS, static_cast<WPARAM>(Fill + 1), 0);
    ::SendMessageW(ProgressBar1, PBM_SETPOS, static_cast<WPARAM>(Fill), 0);
    ::SendMessageW(ProgressBar1, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(ProgressBar1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Answer();
}

// The run holds the loop, but paints and sent messages (the system's asking whether the window
// answers among them) go on, so that it is never marked "Not Responding" and killed in the
// middle of an entry. Keys, clicks and posted messages (a close among them) wait.
void TForm1::Answer() {
    FAnswered = ::GetTickCount64();
    MSG Message;
    // Sent messages are answered within the call, which may then miss a paint: hence the loop.
    ::PeekMessageW(&Message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    while (::PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE))
        ::DispatchMessageW(&Message);
}

TForm1::TForm1() {
    RegisterFormClass(&TForm1::WindowProc);
    const auto& Form = Form1Layout;
    // The close box comes with the system menu. No WS_CLIPCHILDREN: the window paints its colour
    // inside the group box, which draws only its frame and caption.
    DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    Style |= (Form.Sizeable ? WS_THICKFRAME : 0u) | (Form.MinimizeBox ? WS_MINIMIZEBOX : 0u) |
             (Form.MaximizeBox ? WS_MAXIMIZEBOX : 0u);
    FHandle =
        ::CreateWindowExW(0, ClassName, rtl::Utf8ToWide(Form.Caption).c_str(), Style, Form.Left,
                          Form.Top, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    if (!FHandle)
        throw rtl::Exception("Cannot create the window");
    int TextHeight = 0;
    FFont = CreateFormFont(TextHeight);
    CreateControls(TextHeight);
    ::DragAcceptFiles(FHandle, TRUE);

    // Left and Top place the frame; the outer size is the client size plus frame and title.
    const window::TBounds Client =
        window::Scaled({0, 0, Form.ClientWidth, Form.ClientHeight}, TextHeight);
    RECT Outer{0, 0, Client.Width, Client.Height};
    ::AdjustWindowRectEx(&Outer, Style, FALSE, 0);
    ::SetWindowPos(FHandle, nullptr, Form.Left, Form.Top, Outer.right - Outer.left,
                   Outer.bottom - Outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm1::~TForm1() {
    if (::IsWindow(FHandle)) {
        // Messages sent while the window goes must not find this object.
        ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        ::DestroyWindow(FHandle);
    }
    ::DeleteObject(FFont);
}

// Created in tab order, for IsDialogMessage's Tab; each a child of the window at its place in
// its parent plus the parent's place, and a group of its own, so arrow keys move no focus.
void TForm1::CreateControls(int TextHeight) {
    int Id = FirstControlId;
    for (const window::TControlLayout& Control : Form1Layout.Controls) {
        window::TBounds Place = window::Scaled(Control.Bounds, TextHeight);
        for (const auto* Parent = ParentOf(Control); Parent; Parent = ParentOf(*Parent)) {
            const window::TBounds Offset = window::Scaled(Parent->Bounds, TextHeight);
            Place.Left += Offset.Left;
            Place.Top += Offset.Top;
        }
        const TSystemClass System = SystemClassOf(Control);
        const DWORD Style = WS_CHILD | WS_VISIBLE | WS_GROUP | System.Style |
                            (window::TakesKeyboard(Control.Kind) ? WS_TABSTOP : 0u);
        HWND Handle =
            ::CreateWindowExW(System.ExStyle, System.Name, rtl::Utf8ToWide(Control.Caption).c_str(),
                              Style, Place.Left, Place.Top, Place.Width, Place.Height, FHandle,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id++)),
                              ::GetModuleHandleW(nullptr), nullptr);
        if (!Handle)
            throw rtl::Exception("Cannot create the window");
        ::SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
        for (const auto& [Name, Field] : Fields)
            if (Name == Control.Name)
                this->*Field = Handle;
        // A single-line box holds 30,000 characters unless told otherwise; a path may be longer.
        if (Control.Kind == window::TKind::Edit)
            ::SendMessageW(Handle, EM_SETLIMITTEXT, 0, 0);
        else if (Control.Kind == window::TKind::Button)
            ::SetWindowSubclass(Handle, DefaultWhileFocused, 0, 0);
        else if (Control.Kind == window::TKind::ProgressBar) {
            FBarWidth = Place.Width;
            FRange = {Control.Min, Control.Max, Control.Position};
            ::SendMessageW(Handle, PBM_SETRANGE32, 0, std::max(FBarWidth, 1));
            ::SendMessageW(Handle, PBM_SETPOS, static_cast<WPARAM>(FRange.FilledWidth(FBarWidth)),
                           0);
        }
    }
    // The frame goes beneath the controls it frames: it neither paints over nor takes their clicks.
    ::SetWindowPos(GroupBox1, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm1::Show() {
    ::ShowWindow(FHandle, SW_SHOW);
    ::SetForegroundWindow(FHandle);
    if (HWND Focus = ::GetFocus(); !Focus || !::IsChild(FHandle, Focus))
        RestoreFocus();
}

// The control that had the keyboard, otherwise the first tab stop.
void TForm1::RestoreFocus() {
    if (FLastFocus && ::IsWindow(FLastFocus) && ::IsChild(FHandle, FLastFocus))
        ::SetFocus(FLastFocus);
    else if (HWND First = ::GetNextDlgTabItem(FHandle, nullptr, FALSE))
        ::SetFocus(First);
}

void TForm1::Button1Click() {
    OpenDialog1.Filter = Form1Layout.DialogFilter;
    OpenDialog1.Title = Form1Layout.DialogTitle;
    if (ExecuteOpenDialog(OpenDialog1, FHandle))
        UnpackFile(OpenDialog1.FileName);
}

// A failure goes to FTurns; the path and the bar keep what the run got to.
void TForm1::UnpackFile(const std::string& Archive) {
    OpenDialog1.FileName = Archive;
    ::SetWindowTextW(Edit1, rtl::Utf8ToWide(Archive).c_str());
    // The whole window on screen with the new path (where a dialog was too) before the run.
    ::RedrawWindow(FHandle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Answer();
    snf::UnpackArchive(Archive, *this);
}

void TForm1::OpenFiles(const std::vector<std::string>& Archives) {
    for (const std::string& Archive : Archives)
        FTurns.Add([this, Full = FullPath(Archive)] { UnpackFile(Full); });
    ::PostMessageW(FHandle, RunTurnsMessage, 0, 0);
}

// A close that came during the turns is posted, so that whoever asked (a sent click) is answered
// first.
void TForm1::RunTurns() {
    if (FTurns.Run())
        ::PostMessageW(FHandle, WM_CLOSE, 0, 0);
}

// A drop holding a folder is refused whole: WM_DROPFILES comes after the drop, so by a beep. The
// runs start once it is answered, so that the program the files came from is not held.
void TForm1::Dropped(HDROP Drop) {
    std::vector<std::string> Names(::DragQueryFileW(Drop, 0xFFFFFFFF, nullptr, 0));
    bool Folder = false;
    for (UINT I = 0; I < Names.size(); ++I) {
        std::wstring Name(::DragQueryFileW(Drop, I, nullptr, 0), L'\0');
        ::DragQueryFileW(Drop, I, Name.data(), static_cast<UINT>(Name.size() + 1));
        Names[I] = rtl::WideToUtf8(Name);
        Folder = Folder || rtl::DirectoryExists(Names[I]);
    }
    ::DragFinish(Drop);
    if (Folder)
        ::MessageBeep(MB_ICONWARNING);
    else
        OpenFiles(Names);
}

// Owned by the window, disabled while the box is open; without one every window of the program.
void TForm1::ShowError(const rtl::Exception& E) {
    if (OnError) {
        OnError(E);
        return;
    }
    HWND Owner = ::IsWindowVisible(FHandle) ? FHandle : nullptr;
    ::MessageBoxW(Owner, rtl::Utf8ToWide(window::ErrorBoxText(E.Message())).c_str(),
                  rtl::Utf8ToWide(window::TitleFromExeName(rtl::ExeName())).c_str(),
                  MB_ICONSTOP | MB_OK | (Owner ? 0u : MB_TASKMODAL));
}

LRESULT CALLBACK TForm1::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_NCCREATE) {
        auto* Created =
            static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        Created->FHandle = Window;
        ::SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Created));
    }
    auto* Form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(Window, GWLP_USERDATA));
    return Form ? Form->Receive(Message, WParam, LParam)
                : ::DefWindowProcW(Window, Message, WParam, LParam);
}

LRESULT TForm1::Receive(UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
    case WM_COMMAND:
        // A click sent while a run answers (as assistive tools click) waits for it to end.
        if (reinterpret_cast<HWND>(LParam) == Button1 && HIWORD(WParam) == BN_CLICKED) {
            FTurns.Add([this] { Button1Click(); });
            RunTurns();
        }
        return 0;
    case WM_CLOSE: // the close box, Alt+F4, the task list: once the command going on has ended
        if (FTurns.MayClose())
            ::DestroyWindow(FHandle);
        return 0;
    case RunTurnsMessage:
        RunTurns();
        return 0;
    case WM_DROPFILES:
        Dropped(reinterpret_cast<HDROP>(WParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // Read-only edit boxes are grey unless their parent says otherwise: Edit1 keeps its own.
        const int Color =
            SystemColor(reinterpret_cast<HWND>(LParam) == Edit1 ? window::ControlOf("Edit1").Color
                                                                : Form1Layout.Color);
        HDC Dc = reinterpret_cast<HDC>(WParam);
        ::SetTextColor(Dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(Dc, ::GetSysColor(Color));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(Color));
    }
    case DM_GETDEFID:
        // IsDialogMessage asks after Tab: the focused button stays the default, nothing else is.
        return ::GetFocus() == Button1 ? MAKELRESULT(::GetDlgCtrlID(Button1), DC_HASDEFID) : 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FFont);
    case WM_ACTIVATE:
        // A plain window forgets its focused control when another window (a dialog) takes over.
        if (LOWORD(WParam) == WA_INACTIVE) {
            if (HWND Focus = ::GetFocus(); Focus && ::IsChild(FHandle, Focus))
                FLastFocus = Focus;
        } else if (!HIWORD(WParam)) { // not minimised
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_DESTROY: // closed by the user: the program ends
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(FHandle, Message, WParam, LParam);
    }
}

void DispatchFormMessage(const TForm1& Form, MSG& Message) {
    if (!::IsDialogMessageW(Form.Handle(), &Message)) {
        ::TranslateMessage(&Message);
        ::DispatchMessageW(&Message);
    }
}
