#include "forms/Application.h"

#include "forms/ApplicationTexts.h"
#include "forms/Form.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/NativeControl.h"

namespace forms {

namespace {

TApplication TheApplication;

} // namespace

TApplication* const Application = &TheApplication;

// The system keeps all the application's state; nothing to hold here.
struct TApplication::TToolkit {};

TApplication::TApplication() : FTitle(TitleFromExeName(ExeName())) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {}

void TApplication::Run() {
    if (FMainForm && !FTerminated) {
        FMainForm->Show();
        MSG Message;
        while (::GetMessageW(&Message, nullptr, 0, 0) > 0)
            DispatchFormMessage(Message);
    }
    // The forms go while the program is still whole.
    FMainForm = nullptr;
    DestroyComponents();
}

void TApplication::ProcessMessages() {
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

void TApplication::Terminate() {
    FTerminated = true;
    ::PostQuitMessage(0);
}

// Owned by the main window, which the system disables while the box is open; without one the
// box disables every window of the program itself.
void TApplication::ShowException(const rtl::Exception& E) {
    HWND Owner = FMainForm && FMainForm->Visible() ? FMainForm->Native().Handle() : nullptr;
    ::MessageBoxW(Owner, ToWide(ErrorBoxText(E.Message())).c_str(), ToWide(FTitle).c_str(),
                  MB_ICONSTOP | MB_OK | (Owner ? 0 : MB_TASKMODAL));
}

} // namespace forms
