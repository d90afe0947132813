// Form1 as the Windows program shows it: the system's windows behind the layout, their
// classes, styles, places, fonts and colours, and the keyboard.
#include "Unit1.h"
#include "forms/win32/Win32Form.h"
#include "rtl/WideText.h"
#include "win32/WindowDriver.h"
#include "window-shared/WindowScenarios.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

using namespace forms;
using namespace snftest;

namespace {

class Form1Window : public testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm1>();
        Form->Button1->SetOnClick([this](TObject*) { ++Clicks; });
        Form->Show();
        ProcessMessages();
    }

    HWND Window() const { return HandleOf(*Form); }
    HWND Focus() const { return ::GetFocus(); }
    HWND HandleNamed(const std::string& Name) const {
        if (Name == Form->Name())
            return Window();
        return HandleOf(*dynamic_cast<TControl*>(Form->FindComponent(Name)));
    }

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
    {"TGroupBox", L"Button", 0, 0},
    {"TLabel", L"Static", SS_NOPREFIX, WS_TABSTOP},
    {"TEdit", L"Edit", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_BORDER},
    {"TButton", L"Button", WS_TABSTOP, 0},
    {"TProgressBar", PROGRESS_CLASSW, PBS_SMOOTH, WS_TABSTOP},
};

// Every control of the stored layout, in its parent at its stored place with its caption.
TEST_F(Form1Window, EachControlIsTheSystemsOwnInItsParentAtItsStoredPlace) {
    for (const auto& Control : Form1Layout().Controls) {
        SCOPED_TRACE(Control.Name);
        const TSystemControl* System = nullptr;
        for (const auto& Row : SystemControls)
            if (Control.ClassName == Row.ClassName)
                System = &Row;
        ASSERT_NE(System, nullptr) << "no system window listed for " << Control.ClassName;
        HWND Handle = HandleNamed(Control.Name);
        EXPECT_EQ(ClassOf(Handle), System->SystemClass);
        EXPECT_EQ(::GetParent(Handle), HandleNamed(Control.Parent));
        const RECT Bounds = BoundsOf(Handle);
        EXPECT_EQ(Bounds.left, Control.Left);
        EXPECT_EQ(Bounds.top, Control.Top);
        EXPECT_EQ(Bounds.right, Control.Left + Control.Width);
        EXPECT_EQ(Bounds.bottom, Control.Top + Control.Height);
        EXPECT_EQ(StyleOf(Handle) & System->StyleSet, System->StyleSet);
        EXPECT_EQ(StyleOf(Handle) & System->StyleClear, 0);
        EXPECT_EQ(ExStyleOf(Handle) & WS_EX_CLIENTEDGE, 0);
        EXPECT_EQ(TextOf(Handle), rtl::Utf8ToWide(Control.Caption));
    }
}

TEST_F(Form1Window, GroupBoxIsTheSystemsGroupFrameAndTakesNoFocus) {
    EXPECT_EQ(StyleOf(HandleOf(*Form->GroupBox1)) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_FALSE(Form->GroupBox1->CanFocus());
}

TEST_F(Form1Window, ThinFixedFrameWithSystemMenuAndMinimiseOnlyAtItsStoredCorner) {
    const LONG_PTR Style = StyleOf(Window());
    EXPECT_EQ(Style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(Style & WS_SYSMENU);
    EXPECT_TRUE(Style & WS_MINIMIZEBOX);
    EXPECT_FALSE(Style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(Style & WS_THICKFRAME);
    EXPECT_FALSE(Style & WS_CHILD);

    const TStoredForm& Stored = Form1Layout();
    RECT Client;
    ::GetClientRect(Window(), &Client);
    EXPECT_EQ(Client.right, Stored.ClientWidth);
    EXPECT_EQ(Client.bottom, Stored.ClientHeight);
    RECT Outer;
    ::GetWindowRect(Window(), &Outer);
    EXPECT_EQ(Outer.left, Stored.Left);
    EXPECT_EQ(Outer.top, Stored.Top);
    EXPECT_EQ(TextOf(Window()), rtl::Utf8ToWide(Form->Caption()));
}

TEST_F(Form1Window, EveryControlDrawsInTheFormsFont) {
    LOGFONTW Font{};
    ASSERT_TRUE(::GetObjectW(static_cast<TWin32Form&>(Form->Native()).Font(), sizeof Font, &Font));
    EXPECT_STREQ(Font.lfFaceName, L"MS Sans Serif");
    HDC Screen = ::GetDC(nullptr);
    EXPECT_EQ(Font.lfHeight, ::MulDiv(-11, ::GetDeviceCaps(Screen, LOGPIXELSY), 96));
    ::ReleaseDC(nullptr, Screen);
    for (TControl* Control :
         {static_cast<TControl*>(Form->GroupBox1), static_cast<TControl*>(Form->Label1),
          static_cast<TControl*>(Form->Edit1), static_cast<TControl*>(Form->Button1)})
        EXPECT_EQ(::SendMessageW(HandleOf(*Control), WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(static_cast<TWin32Form&>(Form->Native()).Font()))
            << Control->Name();
}

// Read-only edit boxes are grey unless their parent says otherwise; the label keeps the form's
// colours. The group box, their parent, has to pass each request on to the right control.
TEST_F(Form1Window, EditStaysWhiteAndTheLabelTakesTheFormsColour) {
    HWND Group = HandleOf(*Form->GroupBox1);
    HDC Dc = ::GetDC(Group);
    const auto ColorFor = [&](const TControl& Control) {
        return reinterpret_cast<HBRUSH>(
            ::SendMessageW(Group, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(Dc),
                           reinterpret_cast<LPARAM>(HandleOf(Control))));
    };
    EXPECT_EQ(ColorFor(*Form->Edit1), ::GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(::GetBkColor(Dc), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(::GetTextColor(Dc), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorFor(*Form->Label1), ::GetSysColorBrush(COLOR_BTNFACE));
    ::ReleaseDC(Group, Dc);
}

TEST_F(Form1Window, ButtonHasTheFocusAtStartAndLooksLikeTheDefault) {
    EXPECT_EQ(TabCycle().front(), "Button1");
    EXPECT_EQ(Focus(), HandleOf(*Form->Button1));
    EXPECT_EQ(Form->ActiveControl(), Form->Button1);
    EXPECT_EQ(StyleOf(HandleOf(*Form->Button1)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

// Twice round the tab stops: the edit box selects its whole path when tabbed into, and only
// the button that has the focus looks like the default.
TEST_F(Form1Window, TabGoesRoundTheTabStopsOnlyAndSelectsTheWholePath) {
    const std::vector<std::string> Cycle = TabCycle();
    Form->Edit1->SetText("C:\\sounds\\speech.snf");
    HWND Button = HandleOf(*Form->Button1), Edit = HandleOf(*Form->Edit1);
    for (std::size_t I = 1; I <= 2 * Cycle.size(); ++I) {
        PressKey(VK_TAB);
        ASSERT_EQ(Focus(), HandleNamed(Cycle[I % Cycle.size()])) << "after " << I << " tabs";
        EXPECT_EQ(StyleOf(Button) & BS_TYPEMASK,
                  Focus() == Button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (Focus() == Edit) {
            DWORD Start = 1, End = 0;
            ::SendMessageW(Edit, EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                           reinterpret_cast<LPARAM>(&End));
            EXPECT_EQ(Start, 0u);
            EXPECT_EQ(End, 20u);
        }
    }
}

// Keypad Enter is Enter with the extended-key flag on Windows.
TEST_F(Form1Window, KeysWhereTheFocusIs) {
    for (const auto& Case : KeyScenarios) {
        SCOPED_TRACE(Case.Name);
        Clicks = 0;
        HWND Target = HandleNamed(Case.FocusOn);
        dynamic_cast<TWinControl*>(Form->FindComponent(Case.FocusOn))->SetFocus();
        ASSERT_EQ(Focus(), Target);
        switch (Case.Key) {
        case TKey::Enter:
            PressKey(VK_RETURN);
            break;
        case TKey::KeypadEnter:
            PressKey(VK_RETURN, true);
            break;
        case TKey::Space:
            PressKey(VK_SPACE);
            break;
        case TKey::Escape:
            PressKey(VK_ESCAPE);
            break;
        }
        EXPECT_EQ(Clicks, Case.Clicks);
        EXPECT_TRUE(Form->Visible());
        EXPECT_EQ(Focus(), Target);
    }
}

TEST_F(Form1Window, EditTakesNoTyping) {
    Form->Edit1->SetText("kept");
    Form->Edit1->SetFocus();
    for (UINT Key : {UINT('X'), UINT(VK_BACK), UINT(VK_DELETE)}) {
        ::SendMessageW(HandleOf(*Form->Edit1), WM_KEYDOWN, Key, 1);
        ::SendMessageW(HandleOf(*Form->Edit1), WM_CHAR, Key == 'X' ? 'x' : Key, 1);
    }
    ::SendMessageW(HandleOf(*Form->Edit1), WM_PASTE, 0, 0);
    ::SendMessageW(HandleOf(*Form->Edit1), WM_CUT, 0, 0);
    EXPECT_EQ(Form->Edit1->Text(), "kept");
}

// Another window taking the activation and giving it back, as the file dialog and the error
// box do: the keyboard must come back to the control that had it.
TEST_F(Form1Window, FocusComesBackToItsControlAfterAnotherWindow) {
    Form->Edit1->SetFocus();
    HWND Other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                   nullptr, nullptr, nullptr, nullptr);
    ::SetActiveWindow(Other);
    ProcessMessages();
    EXPECT_NE(Focus(), HandleOf(*Form->Edit1));
    ::DestroyWindow(Other);
    ::SetActiveWindow(Window());
    ProcessMessages();
    EXPECT_EQ(Focus(), HandleOf(*Form->Edit1));
}

} // namespace
