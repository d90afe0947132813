// Form1 as the Windows program shows it: the system's windows behind the layout, their
// classes, styles, places, fonts and colours, and the keyboard.
#include "Unit1.h"
#include "forms/win32/Win32Form.h"
#include "rtl/WideText.h"
#include "win32/WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

using namespace forms;
using namespace snftest;

namespace {

// Each test gets a fresh form that is already on screen, with a click handler that only counts, so
// a test can press the button and read the result from Clicks.
class Form1Window : public testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm1>();
        // The lambda holds the fixture's address, which works because the form is a member of that
        // same fixture.
        Form->Button1->SetOnClick([this](TObject*) { ++Clicks; });
        Form->Show();
        // Messages queued by showing the window are handled here, so a test starts from a settled
        // state.
        ProcessMessages();
    }

    HWND Window() const { return HandleOf(*Form); }
    HWND Focus() const { return ::GetFocus(); }

    std::unique_ptr<TForm1> Form;
    int Clicks = 0;
};

// One row of the table below. Every bit in StyleSet must be present and every bit in StyleClear
// absent; a StyleClear of 0 asks for nothing.
struct TExpectedControl {
    const char* Name;
    const wchar_t* SystemClass;
    RECT Bounds; // left, top, right, bottom in the parent's client area
    LONG_PTR StyleSet;
    LONG_PTR StyleClear;
    const wchar_t* Text;
};

TEST_F(Form1Window, EachControlIsTheSystemsOwnInTheGroupBoxAtItsStoredPlace) {
    // Bounds are written as left, top, left + width, top + height: Edit1 at 32, 48 with size 257
    // by 21 ends at 289, 69.
    const TExpectedControl Expected[] = {
        {"Label1",
         L"Static",
         {128, 24, 128 + 73, 24 + 13},
         SS_NOPREFIX,
         WS_TABSTOP,
         L"Unpacking Info"},
        {"Edit1",
         L"Edit",
         {32, 48, 32 + 257, 48 + 21},
         ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP,
         WS_BORDER,
         L""},
        {"Button1", L"Button", {304, 24, 304 + 83, 24 + 65}, WS_TABSTOP, 0, L"Unpack..."},
        {"ProgressBar1", PROGRESS_CLASSW, {32, 80, 32 + 257, 80 + 9}, PBS_SMOOTH, WS_TABSTOP, L""},
    };
    HWND Group = HandleOf(*Form->GroupBox1);
    for (const auto& Control : Expected) {
        SCOPED_TRACE(Control.Name);
        auto* Component = dynamic_cast<TControl*>(Form->FindComponent(Control.Name));
        // The cast gives null both for a missing name and for a component that is no control, and
        // the test must stop before dereferencing it.
        ASSERT_NE(Component, nullptr);
        HWND Handle = HandleOf(*Component);
        EXPECT_EQ(ClassOf(Handle), Control.SystemClass);
        EXPECT_EQ(::GetParent(Handle), Group);
        const RECT Bounds = BoundsOf(Handle);
        EXPECT_EQ(Bounds.left, Control.Bounds.left);
        EXPECT_EQ(Bounds.top, Control.Bounds.top);
        EXPECT_EQ(Bounds.right, Control.Bounds.right);
        EXPECT_EQ(Bounds.bottom, Control.Bounds.bottom);
        // Compared with the whole mask, since a plain non-zero test would pass with just one of
        // the wanted bits.
        EXPECT_EQ(StyleOf(Handle) & Control.StyleSet, Control.StyleSet);
        EXPECT_EQ(StyleOf(Handle) & Control.StyleClear, 0);
        // The sunken edge is an extended style, so the StyleClear check above cannot see it.
        EXPECT_EQ(ExStyleOf(Handle) & WS_EX_CLIENTEDGE, 0);
        EXPECT_EQ(TextOf(Handle), Control.Text);
    }
}

TEST_F(Form1Window, GroupBoxFillsTheWindowAndTakesNoFocus) {
    HWND Group = HandleOf(*Form->GroupBox1);
    EXPECT_EQ(ClassOf(Group), L"Button");
    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared whole.
    EXPECT_EQ(StyleOf(Group) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(::GetParent(Group), Window());
    EXPECT_EQ(TextOf(Group), L"Snf  unpack");
    const RECT Bounds = BoundsOf(Group);
    EXPECT_EQ(Bounds.left, 0);
    EXPECT_EQ(Bounds.top, 0);
    EXPECT_EQ(Bounds.right, 417);
    EXPECT_EQ(Bounds.bottom, 121);
    EXPECT_FALSE(Form->GroupBox1->CanFocus());
}

TEST_F(Form1Window, ThinFixedFrameWithSystemMenuAndMinimiseOnlyAtItsStoredCorner) {
    const LONG_PTR Style = StyleOf(Window());
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; a window with only a border would pass a
    // non-zero test.
    EXPECT_EQ(Style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(Style & WS_SYSMENU);
    EXPECT_TRUE(Style & WS_MINIMIZEBOX);
    EXPECT_FALSE(Style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(Style & WS_THICKFRAME);
    EXPECT_FALSE(Style & WS_CHILD);

    RECT Client;
    ::GetClientRect(Window(), &Client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    EXPECT_EQ(Client.right, 417);
    EXPECT_EQ(Client.bottom, 123);
    RECT Outer;
    ::GetWindowRect(Window(), &Outer);
    // Only the corner is checked in screen coordinates: the outer size also holds the frame and
    // caption, whose sizes vary with system settings.
    EXPECT_EQ(Outer.left, 203);
    EXPECT_EQ(Outer.top, 195);
    EXPECT_EQ(TextOf(Window()), rtl::Utf8ToWide(Form->Caption()));
}

TEST_F(Form1Window, EveryControlDrawsInTheFormsFont) {
    LOGFONTW Font{};
    ASSERT_TRUE(::GetObjectW(static_cast<TWin32Form&>(Form->Native()).Font(), sizeof Font, &Font));
    EXPECT_STREQ(Font.lfFaceName, L"MS Sans Serif");
    HDC Screen = ::GetDC(nullptr);
    // A negative height asks for character height without internal leading. It scales with the
    // screen: -11 at 96 dots per inch, -14 at 120.
    EXPECT_EQ(Font.lfHeight, ::MulDiv(-11, ::GetDeviceCaps(Screen, LOGPIXELSY), 96));
    ::ReleaseDC(nullptr, Screen);
    // The casts give the braced list one element type, without which the loop does not compile.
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
    // Asks the group box as a control would before painting. The brush is the reply, while text
    // and background colours are left behind in Dc.
    const auto ColorFor = [&](const TControl& Control) {
        return reinterpret_cast<HBRUSH>(
            ::SendMessageW(Group, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(Dc),
                           reinterpret_cast<LPARAM>(HandleOf(Control))));
    };
    EXPECT_EQ(ColorFor(*Form->Edit1), ::GetSysColorBrush(COLOR_WINDOW));
    // Dc has to be read before the label's request below, which may set its colours again.
    EXPECT_EQ(::GetBkColor(Dc), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(::GetTextColor(Dc), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorFor(*Form->Label1), ::GetSysColorBrush(COLOR_BTNFACE));
    ::ReleaseDC(Group, Dc);
}

TEST_F(Form1Window, ButtonHasTheFocusAtStartAndLooksLikeTheDefault) {
    EXPECT_EQ(Focus(), HandleOf(*Form->Button1));
    // The form's own record of the active control must agree with the system's focus.
    EXPECT_EQ(Form->ActiveControl(), Form->Button1);
    EXPECT_EQ(StyleOf(HandleOf(*Form->Button1)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(Form1Window, TabGoesBetweenButtonAndEditOnlyAndSelectsTheWholePath) {
    Form->Edit1->SetText("C:\\sounds\\speech.snf");
    // Focus starts on the button, so with two stops the three presses go edit, button, edit, and
    // the fourth one below returns to the button.
    for (UINT Key : {VK_TAB, VK_TAB, VK_TAB}) {
        PressKey(Key);
        if (Focus() == HandleOf(*Form->Edit1)) {
            // Starting values differ from the expected 0 and 20, so a message that fills in
            // nothing fails the test.
            DWORD Start = 1, End = 0;
            ::SendMessageW(HandleOf(*Form->Edit1), EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
                           reinterpret_cast<LPARAM>(&End));
            EXPECT_EQ(Start, 0u);
            EXPECT_EQ(End, 20u);
            // The button gives up its default look while the edit box has the focus.
            EXPECT_EQ(StyleOf(HandleOf(*Form->Button1)) & BS_TYPEMASK, BS_PUSHBUTTON);
        }
    }
    EXPECT_EQ(Focus(), HandleOf(*Form->Edit1));
    PressKey(VK_TAB);
    EXPECT_EQ(Focus(), HandleOf(*Form->Button1));
    EXPECT_EQ(StyleOf(HandleOf(*Form->Button1)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

// Clicks is the number of clicks expected from this one key press, not a running total.
struct TKeyCase {
    const char* Name;
    bool InEdit;
    UINT Key;
    int Clicks;
};

TEST_F(Form1Window, EnterAndSpaceClickTheFocusedButtonOtherwiseNothing) {
    const TKeyCase Cases[] = {
        {"Enter on the button", false, VK_RETURN, 1},
        {"Space on the button", false, VK_SPACE, 1},
        {"Escape on the button", false, VK_ESCAPE, 0},
        {"Enter in the edit box", true, VK_RETURN, 0},
        {"Escape in the edit box", true, VK_ESCAPE, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Reset for each case, or the Enter click would be counted again under Space.
        Clicks = 0;
        if (Case.InEdit)
            Form->Edit1->SetFocus();
        else
            Form->Button1->SetFocus();
        PressKey(Case.Key);
        EXPECT_EQ(Clicks, Case.Clicks);
        // No key may close or hide the form, Escape included.
        EXPECT_TRUE(Form->Visible());
    }
}

TEST_F(Form1Window, EditTakesNoTyping) {
    Form->Edit1->SetText("kept");
    Form->Edit1->SetFocus();
    // Each key is sent as both a key press and a character. The letter's key code is upper case,
    // so its character is changed to 'x'; VK_DELETE has the code of a full stop, one more
    // character to refuse.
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
    // It has neither parent nor owner, so it is a separate top-level window on this thread, which
    // SetActiveWindow requires.
    HWND Other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                   nullptr, nullptr, nullptr, nullptr);
    ::SetActiveWindow(Other);
    ProcessMessages();
    // Proves the focus really left; otherwise the last check could pass with nothing restored.
    EXPECT_NE(Focus(), HandleOf(*Form->Edit1));
    ::DestroyWindow(Other);
    ::SetActiveWindow(Window());
    ProcessMessages();
    EXPECT_EQ(Focus(), HandleOf(*Form->Edit1));
}

} // namespace
