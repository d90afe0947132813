#include "window/win32/ExecuteOpenDialog.h"

#include "rtl/WideText.h"
#include "window/WindowRules.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string_view>
#include <utility>

namespace {

// Room for the longest path the system can name.
constexpr std::size_t FileNameCapacity = 32768;

// The dialog, as it first becomes active, goes to its place on the owner's monitor
// (PlaceDialog); the system would centre it on the owner. It may still change its size while it
// sets itself up, so it is placed again after each change of size until the user first moves or
// sizes it. One dialog at a time, hence the plain statics.
HHOOK ActivationHook = nullptr;
HWND DialogOwner = nullptr;

void Place(HWND Dialog) {
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    ::GetMonitorInfoW(
        ::MonitorFromWindow(DialogOwner ? DialogOwner : Dialog, MONITOR_DEFAULTTONEAREST),
        &Monitor);
    const RECT& Area = Monitor.rcWork;
    RECT Outer;
    ::GetWindowRect(Dialog, &Outer);
    const window::TPoint Corner =
        window::PlaceDialog({Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top},
                            Outer.right - Outer.left, Outer.bottom - Outer.top);
    ::SetWindowPos(Dialog, nullptr, Corner.X, Corner.Y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Settling(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                          DWORD_PTR) {
    switch (Message) {
    case WM_WINDOWPOSCHANGED: {
        const auto& Pos = *reinterpret_cast<const WINDOWPOS*>(LParam);
        const LRESULT Result = ::DefSubclassProc(Dialog, Message, WParam, LParam);
        if (!(Pos.flags & SWP_NOSIZE) && !::IsZoomed(Dialog) && !::IsIconic(Dialog))
            Place(Dialog);
        return Result;
    }
    case WM_ENTERSIZEMOVE:
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(Dialog, Settling, 0);
        break;
    }
    return ::DefSubclassProc(Dialog, Message, WParam, LParam);
}

void Unhook() {
    if (ActivationHook)
        ::UnhookWindowsHookEx(std::exchange(ActivationHook, nullptr));
}

LRESULT CALLBACK Activating(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_ACTIVATE) {
        auto Dialog = reinterpret_cast<HWND>(WParam);
        wchar_t Class[16] = {};
        ::GetClassNameW(Dialog, Class, 16);
        if (std::wstring_view(Class) == L"#32770") {
            Place(Dialog);
            Unhook();
            ::SetWindowSubclass(Dialog, Settling, 0, 0);
            return 0;
        }
    }
    return ::CallNextHookEx(ActivationHook, Code, WParam, LParam);
}

// "Архивы *.snf|*.snf;*.SNF" becomes the system's list of "description\0masks\0" pairs, ended
// by one more "\0".
std::wstring FilterList(const std::string& Filter) {
    std::wstring List;
    for (const window::TFileType& Type : window::FileTypes(Filter)) {
        List += rtl::Utf8ToWide(Type.Description) + L'\0';
        for (std::size_t I = 0; I < Type.Masks.size(); ++I)
            List += (I ? L";" : L"") + rtl::Utf8ToWide(Type.Masks[I]);
        List += L'\0';
    }
    return List + L'\0';
}

} // namespace

// The system's own dialog in its current style. Any name is taken, existing or not, and no
// extension is added; the name box starts with the last choice, so the dialog opens there.
bool ExecuteOpenDialog(window::TOpenDialog& Settings, HWND Owner) {
    if (const std::optional<bool> Answer = window::AskOpenDialogTestHook(Settings))
        return *Answer;
    const std::wstring Filter = FilterList(Settings.Filter);
    const std::wstring Title = rtl::Utf8ToWide(Settings.Title);
    std::wstring File = rtl::Utf8ToWide(Settings.FileName);
    File.resize(FileNameCapacity); // the string's own terminator ends even the longest name

    OPENFILENAMEW Dialog{};
    Dialog.lStructSize = sizeof Dialog;
    Dialog.hwndOwner = Owner;
    Dialog.lpstrFilter = Filter.c_str();
    Dialog.nFilterIndex = 1;
    Dialog.lpstrFile = File.data();
    Dialog.nMaxFile = static_cast<DWORD>(File.size());
    Dialog.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    // The program's working folder stays where it was, so that the chosen archive's folder is
    // not held open (and cannot be deleted) for as long as the program runs.
    Dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;

    DialogOwner = Owner;
    ActivationHook = ::SetWindowsHookExW(WH_CBT, Activating, nullptr, ::GetCurrentThreadId());
    const BOOL Chosen = ::GetOpenFileNameW(&Dialog);
    Unhook();
    if (!Chosen)
        return false;
    Settings.FileName = rtl::WideToUtf8(File.c_str());
    return true;
}
