// Form1, the window program's one window, in plain Win32 code from window::Form1Layout.
#pragma once

#include "rtl/Exception.h"
#include "rtl/ProgressDisplay.h"
#include "window/CommandTurns.h"
#include "window/OpenDialog.h"
#include "window/WindowRules.h"

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

class TForm1 : private rtl::IProgressDisplay {
public:
    // Builds the window, hidden; throws rtl::Exception when the system makes none.
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows and activates the window; the first tab stop gets the keyboard.
    void Show();
    HWND Handle() const { return FHandle; }

    HWND GroupBox1 = nullptr;
    HWND Edit1 = nullptr;
    HWND Button1 = nullptr;
    HWND ProgressBar1 = nullptr;
    HWND Label1 = nullptr;
    window::TOpenDialog OpenDialog1;

    // Asks for an archive and unpacks it (UnpackFile); both throw, and the window's own click
    // catches, so that nothing unwinds through the system.
    void Button1Click();
    // Unpacks Archive beside itself as if chosen in the dialog, its path in Edit1.
    void UnpackFile(const std::string& Archive);
    // Archives given (the arguments, a drop), made full paths now and unpacked in turn once the
    // message loop runs; after a failure's box, OK goes on to the next.
    void OpenFiles(const std::vector<std::string>& Archives);
    // FOR TESTS: when set, gets each failure instead of the error box.
    std::function<void(const rtl::Exception&)> OnError;
    // ProgressBar1's numbers, kept from one run to the next.
    const window::TBarRange& Progress() const { return FRange; }

private:
    // ProgressBar1's range is its width in pixels and its position the fill, repainted at once
    // when the fill changes; then, and every 200 ms, the run answers what is not input.
    void SetMin(int Value) override { ShowFill(FRange.SetMin(Value, FBarWidth)); }
    void SetMax(int Value) override { ShowFill(FRange.SetMax(Value, FBarWidth)); }
    void SetPosition(int Value) override { ShowFill(FRange.SetPosition(Value, FBarWidth)); }
    void ShowFill(bool FillChanged);
    void Answer();
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT Receive(UINT Message, WPARAM WParam, LPARAM LParam);
    void CreateControls(int TextHeight);
    void RunTurns(); // the commands added to FTurns
    void Dropped(HDROP Drop);
    void ShowError(const rtl::Exception& E);
    void RestoreFocus();

    HWND FHandle = nullptr;
    HFONT FFont = nullptr;
    HWND FLastFocus = nullptr; // the control that had the keyboard when the window last lost it
    int FBarWidth = 0;
    window::TBarRange FRange{0, 0, 0};
    window::TCommandTurns FTurns{[this](const rtl::Exception& E) { ShowError(E); }};
    ULONGLONG FAnswered = 0; // when the run last answered, in the system's ticks
};

// Hands one message of the loop on: IsDialogMessage takes Form's keys (Tab, Enter), the rest
// goes to its window.
void DispatchFormMessage(const TForm1& Form, MSG& Message);
