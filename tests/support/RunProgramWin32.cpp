/*
 * Starts a child through CreateProcessW and gathers its exit code and output by one of two routes.
 * RunProgram hands the child inheritable handles to temporary files and reads those back once it
 * has ended, while RunProgramOnConsole gives it a fresh console and reads the screen buffer before
 * letting that console go. Both build the command line with the same quoting and wait for the
 * child without a time limit. When the launch fails, ExitStatus stays at -1 and Err carries the
 * error number.
 */
#include "support/RunProgram.h"

#include "rtl/WideText.h"
#include "support/TestFiles.h"

#include <windows.h>

namespace {

// One argument as the child's CommandLineToArgvW will split it back: quoted when it holds a
// blank or a quote, backslashes doubled only where a quote follows them.
std::wstring Quoted(const std::wstring& Arg) {
    // An empty argument has to be quoted too, or it would vanish between two blanks of the command
    // line.
    if (!Arg.empty() && Arg.find_first_of(L" \t\"") == std::wstring::npos)
        return Arg;
    std::wstring Out = L"\"";
    std::size_t Backslashes = 0;
    for (const wchar_t C : Arg) {
        if (C == L'\\') {
            ++Backslashes;
            continue;
        }
        // The held-back run is written once its follower is known: before a quote, n backslashes
        // become 2n + 1, so one becomes three, the last escaping the quote; before anything else
        // they stay as they were.
        Out.append(C == L'"' ? 2 * Backslashes + 1 : Backslashes, L'\\');
        Backslashes = 0;
        Out += C;
    }
    // The closing quote comes next, so a trailing run is doubled; left single, its last backslash
    // would escape that quote and run this argument into the next.
    Out.append(2 * Backslashes, L'\\');
    return Out + L"\"";
}

std::wstring TempName(const wchar_t* Tag) {
    wchar_t Temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, Temp);
    // The process id keeps test programs running side by side apart. Runs within one process share
    // the names, so they have to follow one another.
    return std::wstring(Temp) + L"snfsplit-test-" + std::to_wstring(::GetCurrentProcessId()) +
           L"-" + Tag;
}

// A handle the child inherits.
HANDLE Inheritable(const std::wstring& Path, DWORD Access, DWORD Disposition) {
    SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
    return ::CreateFileW(Path.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE, &Inherit,
                         Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::wstring CommandLineOf(const std::wstring& Program, const std::vector<std::string>& Args) {
    std::wstring CommandLine = Quoted(Program);
    for (const std::string& Arg : Args)
        CommandLine += L" " + Quoted(rtl::Utf8ToWide(Arg));
    return CommandLine;
}

// The rows of the console's screen buffer up to the cursor's, each without its trailing blanks,
// those that wrapped joined again.
std::string ScreenText(HANDLE Screen) {
    CONSOLE_SCREEN_BUFFER_INFO Info{};
    if (!::GetConsoleScreenBufferInfo(Screen, &Info))
        return "GetConsoleScreenBufferInfo failed with error " + std::to_string(::GetLastError());
    std::string Text;
    // The cursor's own row counts too: after "hi" and a line break the cursor stands on row 1, and
    // the text is "hi" followed by two line breaks.
    for (SHORT Row = 0; Row <= Info.dwCursorPosition.Y; ++Row) {
        std::wstring Line(static_cast<std::size_t>(Info.dwSize.X), L' ');
        DWORD Read = 0;
        ::ReadConsoleOutputCharacterW(Screen, Line.data(), static_cast<DWORD>(Line.size()),
                                      COORD{0, Row}, &Read);
        Line.resize(Read);
        // A row filled to its last column goes on in the next: one line, wrapped.
        const bool Wrapped = Read == static_cast<DWORD>(Info.dwSize.X) && Line.back() != L' ';
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        Line.erase(Line.find_last_not_of(L' ') + 1);
        Text += rtl::WideToUtf8(Line) + (Wrapped ? "" : "\n");
    }
    return Text;
}

// Waits for the child to end and lets go of it: its exit code, or -1 when none is known.
int WaitForExit(const PROCESS_INFORMATION& Child) {
    ::WaitForSingleObject(Child.hProcess, INFINITE);
    DWORD Code = 0;
    // Asked only after the wait, since a process still running would report STILL_ACTIVE.
    const bool Known = ::GetExitCodeProcess(Child.hProcess, &Code) != 0;
    ::CloseHandle(Child.hThread);
    ::CloseHandle(Child.hProcess);
    // Codes with the top bit set come out negative: 0xC0000005, an access violation, becomes
    // -1073741819.
    return Known ? static_cast<int>(Code) : -1;
}

} // namespace

TProgramRun RunProgramOnConsole(const std::string& Program, const std::vector<std::string>& Args,
                                unsigned CodePage) {
    TProgramRun Run;
    ::FreeConsole();
    // A process has at most one console, so this can succeed only once the current one is let go.
    if (!::AllocConsole()) {
        Run.Err = "AllocConsole failed with error " + std::to_string(::GetLastError());
        return Run;
    }
    ::SetConsoleOutputCP(CodePage);
    const std::wstring WideProgram = rtl::Utf8ToWide(Program);
    std::wstring CommandLine = CommandLineOf(WideProgram, Args);
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Child{};
    // No handles given: the child writes to the console it shares with us.
    if (::CreateProcessW(WideProgram.c_str(), CommandLine.data(), nullptr, nullptr, FALSE, 0,
                         nullptr, nullptr, &Startup, &Child)) {
        Run.ExitStatus = WaitForExit(Child);
        // CONOUT$ opens the active screen buffer of the attached console, so this must come after
        // the child has ended and before FreeConsole.
        const HANDLE Screen =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        Run.Err = ScreenText(Screen);
        ::CloseHandle(Screen);
    } else {
        Run.Err = "CreateProcessW failed with error " + std::to_string(::GetLastError());
    }
    ::FreeConsole();
    return Run;
}

TProgramRun RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                       TStdout Stdout) {
    const std::wstring OutPath = TempName(L"out"), ErrPath = TempName(L"err");
    const HANDLE In = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE Out = Inheritable(
        OutPath, Stdout == TStdout::ReadOnly ? GENERIC_READ : GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE Err = Inheritable(ErrPath, GENERIC_WRITE, CREATE_ALWAYS);

    const std::wstring WideProgram = rtl::Utf8ToWide(Program);
    // Not const: CreateProcessW may write into the command line it is given.
    std::wstring CommandLine = CommandLineOf(WideProgram, Args);

    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    // Without this flag the three handles below would be ignored; they also need the TRUE passed
    // to CreateProcessW, which lets the child inherit them.
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = In;
    Startup.hStdOutput = Out;
    Startup.hStdError = Err;
    PROCESS_INFORMATION Child{};
    TProgramRun Run;
    if (::CreateProcessW(WideProgram.c_str(), CommandLine.data(), nullptr, nullptr, TRUE, 0,
                         nullptr, nullptr, &Startup, &Child)) {
        Run.ExitStatus = WaitForExit(Child);
    } else {
        Run.Err = "CreateProcessW failed with error " + std::to_string(::GetLastError());
    }
    // Closed before the files are deleted: these handles do not share delete access, so
    // DeleteFileW would fail while they are open.
    for (const HANDLE Handle : {In, Out, Err})
        ::CloseHandle(Handle);
    Run.Out = snftest::ReadFile(rtl::WideToUtf8(OutPath));
    // Appended, so that a launch error already in Err is kept.
    Run.Err += snftest::ReadFile(rtl::WideToUtf8(ErrPath));
    ::DeleteFileW(OutPath.c_str());
    ::DeleteFileW(ErrPath.c_str());
    return Run;
}
