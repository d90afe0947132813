#include "rtl/Console.h"

#include "rtl/ConsoleBufferWin32.h"
#include "rtl/WideText.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace rtl {

namespace {

UINT OutputCodePageBefore = 0;

void RestoreOutputCodePage() {
    // The console outlives us; the shell that runs in it expects its own code page back.
    ::SetConsoleOutputCP(OutputCodePageBefore);
}

HANDLE HandleOf(std::FILE* Stream) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the CRT hands the HANDLE back as an intptr_t.
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(Stream)));
}

} // namespace

std::vector<std::string> CommandLineArguments(int, char**) {
    // The narrow argv has already lost whatever the code page cannot hold.
    int Count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> Wide(
        ::CommandLineToArgvW(::GetCommandLineW(), &Count), &::LocalFree);
    std::vector<std::string> Arguments;
    for (int I = 0; Wide && I < Count; ++I)
        Arguments.push_back(WideToUtf8(Wide.get()[I]));
    return Arguments;
}

void UseUtf8Output() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // The C run-time writes an unbuffered console a byte at a time, and a console shows a
    // character whose UTF-8 bytes come in separate writes as garbage, whatever its code page.
    // Text through the C++ streams goes as wide characters instead, each piece whole; the
    // buffers live as long as the streams, to the very end of the process.
    DWORD Mode = 0;
    if (::GetConsoleMode(HandleOf(stdout), &Mode))
        std::cout.rdbuf(new TConsoleBuffer(HandleOf(stdout)));
    if (::GetConsoleMode(HandleOf(stderr), &Mode))
        std::cerr.rdbuf(new TConsoleBuffer(HandleOf(stderr)));
    if (::GetConsoleMode(HandleOf(stderr), &Mode) || ::GetConsoleMode(HandleOf(stdout), &Mode)) {
        OutputCodePageBefore = ::GetConsoleOutputCP();
        if (OutputCodePageBefore != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
            std::atexit(RestoreOutputCodePage);
    }
}

bool IsTerminal(std::FILE* Stream) {
    // A console, and one that takes the erase-line code: older consoles would print it.
    const HANDLE Handle = HandleOf(Stream);
    DWORD Mode = 0;
    return ::GetConsoleMode(Handle, &Mode) &&
           ((Mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
            ::SetConsoleMode(Handle, Mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING));
}

int TerminalColumns(std::FILE* Stream) {
    CONSOLE_SCREEN_BUFFER_INFO Info{};
    if (!::GetConsoleScreenBufferInfo(HandleOf(Stream), &Info))
        return 0;
    return Info.srWindow.Right - Info.srWindow.Left + 1;
}

bool TerminalResized() {
    return true;
}

} // namespace rtl
