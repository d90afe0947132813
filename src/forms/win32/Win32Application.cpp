#include "forms/win32/Win32Application.h"

#include "forms/NativeForm.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/Win32OpenDialog.h"
#include "forms/win32/Win32Window.h"

namespace forms {

void TWin32Application::Run() {
    MSG Message;
    while (::GetMessageW(&Message, nullptr, 0, 0) > 0)
        DispatchFormMessage(Message);
}

void TWin32Application::ProcessMessages() {
    MSG Message;
    while (::PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        if (Message.message == WM_QUIT) {
            // Left for the message loop, which is what it is meant to end.
            ::PostQuitMessage(static_cast<int>(Message.wParam));
            return;
        }
        DispatchFormMessage(Message);
    }
}

void TWin32Application::Quit() {
    ::PostQuitMessage(0);
}

// Owned by the main window, which the system disables while the box is open; without one the
// box disables every window of the program itself.
void TWin32Application::ShowErrorBox(INativeForm* Owner, const std::string& Title,
                                     const std::string& Text) {
    HWND Window = Owner && Owner->Visible() ? HandleOf(*Owner) : nullptr;
    ::MessageBoxW(Window, ToWide(Text).c_str(), ToWide(Title).c_str(),
                  MB_ICONSTOP | MB_OK | (Window ? 0 : MB_TASKMODAL));
}

std::optional<std::string> TWin32Application::ShowOpenDialog(INativeForm* Owner,
                                                             const TOpenDialogOptions& Options) {
    return ShowWin32OpenDialog(Owner ? HandleOf(*Owner) : nullptr, Options);
}

} // namespace forms
