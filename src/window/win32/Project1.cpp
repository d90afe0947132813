// The window program's entry: build Form1, show it, and run its message loop until it closes.
#include "rtl/ExeName.h"
#include "rtl/WideText.h"
#include "window/WindowRules.h"
#include "window/win32/Unit1.h"

#include <exception>

int main() {
    try {
        TForm1 Form1;
        Form1.Show();
        MSG Message;
        BOOL Got;
        while ((Got = ::GetMessageW(&Message, nullptr, 0, 0)) > 0)
            DispatchFormMessage(Form1, Message);
        // WM_QUIT carries the exit code; -1 is a broken loop.
        return Got == 0 ? static_cast<int>(Message.wParam) : 1;
    } catch (const std::exception& E) {
        // A window that cannot be built is reported as any other failure, in a box of its own.
        ::MessageBoxW(nullptr, rtl::Utf8ToWide(window::ErrorBoxText(E.what())).c_str(),
                      rtl::Utf8ToWide(window::TitleFromExeName(rtl::ExeName())).c_str(),
                      MB_ICONSTOP | MB_OK | MB_TASKMODAL);
        return 1;
    }
}
