// Form1 as the Windows program shows it: the system's windows behind the layout, their
// classes, styles, places, fonts and colours, and the keyboard.
#include "rtl/WideText.h"
#include "window/shared/WindowScenarios.h"
#include "window/win32/Unit1.h"
#include "window/win32/WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <optional>

using namespace snftest;

namespace {

class Form1Window : public testing::Test {
protected:
    void SetUp() override {
        // Button1's click shows the dialog; the hook answers Cancel and counts.
        window::SetOpenDialogTestHook([this](const window::TOpenDialog&) {
            ++Clicks;
            return std::optional<std::string>();
        });
        Form = std::make_unique<TForm1>();
        Form->Show();
        ProcessMessages(*Form);
    }
    void TearDown() override {
        Form.reset();
        window::SetOpenDialogTestHook({});
    }

    HWND Window() const { return Form->Handle(); }
    HWND Focus() const { return ::GetFocus(); }
    HWND Named(const std::string& Name) const { return HandleNamed(*Form, Name); }
    void SetText(HWND Control, const wchar_t* Text) { ::SetWindowTextW(Control, Text); }

    std::unique_ptr<TForm1> Form;
    int Clicks = 0;
};

// The system's window behind each kind of control, and the styles it must and must not have.
struct TSystemControl {
    const char* ClassName;
    const wchar_t* SystemClass;
    LONG_PTR StyleSet;
    LONG_PTR StyleClear;
};
const TSystemControl SystemControls[] = {
    {"TGroupBox", L"Button", 0, WS_TABSTOP},
    {"TLabel", L"Static", SS_NOPREFIX, WS_TABSTOP},
    {"TEdit", L"Edit", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_BORDER},
    {"TButton", L"Button", WS_TABSTOP, 0},
    {"TProgressBar", PROGRESS_CLASSW, PBS_SMOOTH, WS_TABSTOP},
};

// Each control is a child of the window itself, at its place in its parent plus the parent's
// place, inside the parent's frame.
TEST_F(Form1Window, EachControlIsTheSystemsOwnAtItsStoredPlaceInItsParent) {
    for (const auto& Control : ExpectedForm1().Controls) {
        SCOPED_TRACE(Control.Name);
        const TSystemControl* System = nullptr;
        for (const auto& Row : SystemControls)
            if (Control.ClassName == Row.ClassName)
                System = &Row;
        ASSERT_NE(System, nullptr) << "no system window listed for " << Control.ClassName;
        HWND Handle = Named(Control.Name);
        ASSERT_NE(Handle, nullptr);
        EXPECT_EQ(ClassOf(Handle), System->SystemClass);
        EXPECT_EQ(::GetParent(Handle), Window());
        int Left = Control.Left, Top = Control.Top;
        for (std::string Parent = Control.Parent; Parent != ExpectedForm1().Name;) {
            const TExpectedControl& Outer = ExpectedControl(Parent);
            Left += Outer.Left;
            Top += Outer.Top;
            const RECT Frame = BoundsOf(Named(Parent));
            EXPECT_GE(Left, Frame.left);
            EXPECT_GE(Top, Frame.top);
            EXPECT_LE(Left + Control.Width, Frame.right);
            EXPECT_LE(Top + Control.Height, Frame.bottom);
            Parent = Outer.Parent;
        }
        const RECT Bounds = BoundsOf(Handle);
        EXPECT_EQ(Bounds.left, Left);
        EXPECT_EQ(Bounds.top, Top);
        EXPECT_EQ(Bounds.right, Left + Control.Width);
        EXPECT_EQ(Bounds.bottom, Top + Control.Height);
        EXPECT_EQ(StyleOf(Handle) & System->StyleSet, System->StyleSet);
        EXPECT_EQ(StyleOf(Handle) & System->StyleClear, 0);
        EXPECT_EQ(ExStyleOf(Handle) & WS_EX_CLIENTEDGE, 0);
        EXPECT_EQ(TextOf(Handle), rtl::Utf8ToWide(Control.Caption));
    }
}

// The frame lies beneath the controls it frames, so that it neither paints over them nor takes
// their clicks.
TEST_F(Form1Window, GroupBoxIsTheSystemsGroupFrameBeneathTheControls) {
    EXPECT_EQ(StyleOf(Form->GroupBox1) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_TRUE(StyleOf(Form->GroupBox1) & WS_CLIPSIBLINGS);
    EXPECT_EQ(::GetWindow(Form->GroupBox1, GW_HWNDLAST), Form->GroupBox1);
    const RECT Button = BoundsOf(Form->Button1);
    EXPECT_EQ(::ChildWindowFromPoint(Window(), {Button.left + 2, Button.top + 2}), Form->Button1);
}

TEST_F(Form1Window, ThinFixedFrameWithSystemMenuAndMinimiseOnlyAtItsStoredCorner) {
    const LONG_PTR Style = StyleOf(Window());
    EXPECT_EQ(Style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(Style & WS_SYSMENU);
    EXPECT_TRUE(Style & WS_MINIMIZEBOX);
    EXPECT_FALSE(Style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(Style & WS_THICKFRAME);
    EXPECT_FALSE(Style & WS_CHILD);
    // Else nothing would paint inside the group box, which draws only its frame and caption.
    EXPECT_FALSE(Style & WS_CLIPCHILDREN);

    const TExpectedForm& Expected = ExpectedForm1();
    RECT Client;
    ::GetClientRect(Window(), &Client);
    EXPECT_EQ(Client.right, Expected.ClientWidth);
    EXPECT_EQ(Client.bottom, Expected.ClientHeight);
    RECT Outer;
    ::GetWindowRect(Window(), &Outer);
    EXPECT_EQ(Outer.left, Expected.Left);
    EXPECT_EQ(Outer.top, Expected.Top);
    EXPECT_EQ(TextOf(Window()), rtl::Utf8ToWide(Expected.Caption));
}

TEST_F(Form1Window, EveryControlDrawsInTheFormsFont) {
    const auto FormFont = reinterpret_cast<HFONT>(::SendMessageW(Window(), WM_GETFONT, 0, 0));
    LOGFONTW Font{};
    ASSERT_TRUE(::GetObjectW(FormFont, sizeof Font, &Font));
    EXPECT_STREQ(Font.lfFaceName, L"MS Sans Serif");
    HDC Screen = ::GetDC(nullptr);
    EXPECT_EQ(Font.lfHeight, ::MulDiv(-11, ::GetDeviceCaps(Screen, LOGPIXELSY), 96));
    ::ReleaseDC(nullptr, Screen);
    for (const auto& Control : ExpectedForm1().Controls)
        EXPECT_EQ(::SendMessageW(Named(Control.Name), WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(FormFont))
            << Control.Name;
}

// Read-only edit boxes are grey unless their parent says otherwise; the label keeps the form's
// colours.
TEST_F(Form1Window, EditStaysWhiteAndTheLabelTakesTheFormsColour) {
    HDC Dc = ::GetDC(Window());
    const auto ColorFor = [&](HWND Control) {
        return reinterpret_cast<HBRUSH>(::SendMessageW(Window(), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(Dc),
                                                       reinterpret_cast<LPARAM>(Control)));
    };
    EXPECT_EQ(ColorFor(Form->Edit1), ::GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(::GetBkColor(Dc), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(::GetTextColor(Dc), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorFor(Form->Label1), ::GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(::GetBkColor(Dc), ::GetSysColor(COLOR_BTNFACE));
    ::ReleaseDC(Window(), Dc);
}

TEST_F(Form1Window, ButtonHasTheFocusAtStartAndLooksLikeTheDefault) {
    EXPECT_EQ(TabCycle().front(), "Button1");
    EXPECT_EQ(Focus(), Form->Button1);
    EXPECT_EQ(StyleOf(Form->Button1) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

// Twice round the tab stops, both ways: the edit box selects its whole path when tabbed into,
// and only the button that has the focus looks like the default.
TEST_F(Form1Window, TabGoesRoundTheTabStopsOnlyAndSelectsTheWholePath) {
    const std::vector<std::string> Cycle = TabCycle();
    SetText(Form->Edit1, L"C:\\sounds\\speech.snf");
    for (const bool Back : {false, true}) {
        SCOPED_TRACE(Back ? "Shift+Tab" : "Tab");
        for (std::size_t I = 1; I <= 2 * Cycle.size(); ++I) {
            if (Back)
                ::SendMessageW(Focus(), EM_SETSEL, 0, 0);
            BYTE Keys[256] = {};
            ::GetKeyboardState(Keys);
            Keys[VK_SHIFT] = Back ? 0x80 : 0;
            ::SetKeyboardState(Keys);
            PressKey(*Form, VK_TAB);
            const std::size_t Next =
                Back ? (Cycle.size() * 2 - I) % Cycle.size() : I % Cycle.size();
            ASSERT_EQ(Focus(), Named(Cycle[Next])) << "after " << I << " tabs";
            EXPECT_EQ(StyleOf(Form->Button1) & BS_TYPEMASK,
                      Focus() == Form->Button1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            if (Focus() == Form->Edit1) {
                DWORD Start = 1, End = 0;
                ::SendMessageW(Form->Edit1, EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                               reinterpret_cast<LPARAM>(&End));
                EXPECT_EQ(Start, 0u);
                EXPECT_EQ(End, 20u);
            }
        }
    }
    BYTE Keys[256] = {};
    ::GetKeyboardState(Keys);
    Keys[VK_SHIFT] = 0;
    ::SetKeyboardState(Keys);
}

// Keypad Enter is Enter with the extended-key flag on Windows.
TEST_F(Form1Window, KeysWhereTheFocusIs) {
    for (const auto& Case : KeyScenarios) {
        SCOPED_TRACE(Case.Name);
        Clicks = 0;
        HWND Target = Named(Case.FocusOn);
        ::SetFocus(Target);
        ASSERT_EQ(Focus(), Target);
        switch (Case.Key) {
        case TKey::Enter:
            PressKey(*Form, VK_RETURN);
            break;
        case TKey::KeypadEnter:
            PressKey(*Form, VK_RETURN, true);
            break;
        case TKey::Space:
            PressKey(*Form, VK_SPACE);
            break;
        case TKey::Escape:
            PressKey(*Form, VK_ESCAPE);
            break;
        }
        EXPECT_EQ(Clicks, Case.Clicks);
        EXPECT_TRUE(::IsWindowVisible(Window()));
        EXPECT_EQ(Focus(), Target);
    }
}

// Arrow keys on the button move no focus: each control is a group of its own.
TEST_F(Form1Window, ArrowKeysMoveNoFocus) {
    for (UINT Key : {UINT(VK_DOWN), UINT(VK_RIGHT), UINT(VK_UP), UINT(VK_LEFT)}) {
        PressKey(*Form, Key);
        EXPECT_EQ(Focus(), Form->Button1) << "key " << Key;
    }
}

TEST_F(Form1Window, EditTakesNoTyping) {
    SetText(Form->Edit1, L"kept");
    ::SetFocus(Form->Edit1);
    for (UINT Key : {UINT('X'), UINT(VK_BACK), UINT(VK_DELETE)}) {
        ::SendMessageW(Form->Edit1, WM_KEYDOWN, Key, 1);
        ::SendMessageW(Form->Edit1, WM_CHAR, Key == 'X' ? 'x' : Key, 1);
    }
    ::SendMessageW(Form->Edit1, WM_PASTE, 0, 0);
    ::SendMessageW(Form->Edit1, WM_CUT, 0, 0);
    EXPECT_EQ(TextOf(Form->Edit1), L"kept");
}

// Another window taking the activation and giving it back, as the file dialog and the error
// box do: the keyboard must come back to the control that had it.
TEST_F(Form1Window, FocusComesBackToItsControlAfterAnotherWindow) {
    ::SetFocus(Form->Edit1);
    HWND Other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                   nullptr, nullptr, nullptr, nullptr);
    ::SetActiveWindow(Other);
    ProcessMessages(*Form);
    EXPECT_NE(Focus(), Form->Edit1);
    ::DestroyWindow(Other);
    ::SetActiveWindow(Window());
    ProcessMessages(*Form);
    EXPECT_EQ(Focus(), Form->Edit1);
}

// The program's loop ends when the user closes the window, with status 0; a form let go by its
// owner ends nothing.
TEST_F(Form1Window, ClosingTheWindowEndsTheLoopWithStatusZero) {
    {
        TForm1 Other;
        Other.Show();
    }
    EXPECT_EQ(ProcessMessages(*Form), std::nullopt);
    ::PostMessageW(Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(ProcessMessages(*Form), std::optional<int>(0));
    EXPECT_FALSE(::IsWindow(Window()));
}

} // namespace
