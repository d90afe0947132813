// The window program's entry: read the arguments, show Form1 with the archives given, and run
// its message loop until it closes.
#include "rtl/Console.h"
#include "rtl/ExeName.h"
#include "rtl/WideText.h"
#include "window/WindowArguments.h"
#include "window/WindowRules.h"
#include "window/win32/Unit1.h"

#include <exception>
#include <string>
#include <vector>

namespace {

void ShowBox(const std::string& Text, UINT Icon) {
    ::MessageBoxW(nullptr, rtl::Utf8ToWide(Text).c_str(),
                  rtl::Utf8ToWide(window::TitleFromExeName(rtl::ExeName())).c_str(),
                  Icon | MB_OK | MB_TASKMODAL);
}

// A window program has no console of its own: the text goes where the caller sent stdout or
// stderr, else to the console of the prompt that started it, else into a box.
int Say(const window::TWindowAnswer& Answer) {
    const std::string& Text = Answer.Text;
    const HANDLE Std = ::GetStdHandle(Answer.Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD Written = 0;
    if (Std && Std != INVALID_HANDLE_VALUE && ::GetFileType(Std) != FILE_TYPE_UNKNOWN) {
        ::WriteFile(Std, Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
    } else if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE Console = ::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, 0, nullptr);
        const std::wstring Wide = rtl::Utf8ToWide("\n" + Text);
        ::WriteConsoleW(Console, Wide.data(), static_cast<DWORD>(Wide.size()), &Written, nullptr);
        ::CloseHandle(Console);
    } else {
        ShowBox(Text, Answer.Error ? MB_ICONSTOP : MB_ICONINFORMATION);
    }
    return Answer.Status;
}

} // namespace

int main() {
    // From the wide command line: a name outside the code page comes through.
    const window::TWindowArguments Read =
        window::ReadWindowArguments(rtl::CommandLineArguments(0, nullptr));
    if (const auto Answer = window::AnswerTo(Read))
        return Say(*Answer);
    try {
        TForm1 Form1;
        Form1.Show();
        if (!Read.Archives.empty())
            Form1.OpenFiles(Read.Archives);
        MSG Message;
        BOOL Got;
        while ((Got = ::GetMessageW(&Message, nullptr, 0, 0)) > 0)
            DispatchFormMessage(Form1, Message);
        // WM_QUIT carries the exit code; -1 is a broken loop.
        return Got == 0 ? static_cast<int>(Message.wParam) : window::ExitFailed;
    } catch (const std::exception& E) {
        ShowBox(window::ErrorBoxText(E.what()), MB_ICONSTOP);
        return window::ExitFailed;
    }
}
