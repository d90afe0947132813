// Runs a program as a child process and captures what it prints, for testing the command line
// as scripts and terminals see it.
#pragma once

#include <string>
#include <vector>

struct TProgramRun {
    int ExitStatus = -1; // the exit code, or -1 when it did not exit normally
    int Signal = 0;      // POSIX: the signal that ended it, 0 when it exited
    std::string Out;     // standard output
    std::string Err;     // standard error (with OnTerminal: everything, as the terminal saw it)
};

// Where the child's standard output goes.
enum class TStdout {
    Captured, // a file, read back into Out
    ReadOnly, // a file opened for reading only: every write to it fails
#ifndef _WIN32
    DiskFull,   // /dev/full: every write fails with ENOSPC
    ClosedPipe, // a pipe nobody reads, SIGPIPE blocked: every write fails with EPIPE
#endif
};

// Runs Program with Args (UTF-8), stdin from the null device, stdout and stderr captured apart.
TProgramRun RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                       TStdout Out = TStdout::Captured);

#ifdef _WIN32
// The same, but with stdout and stderr on a console of the test's own, its output code page
// CodePage, as when a person runs it in a console window. Out stays empty; Err is what the
// console shows, row by row up to the cursor's, each row's trailing blanks left out and the
// rows of a line that wrapped joined.
TProgramRun RunProgramOnConsole(const std::string& Program, const std::vector<std::string>& Args,
                                unsigned CodePage);
#endif

#ifndef _WIN32 // a Windows console is no byte stream to read back; no terminal tests there
// The same, but with stdout and stderr on a pseudo-terminal, as when a person runs it. With a
// Signal, it is sent to the child once the terminal has shown SignalOnSeeing.
TProgramRun RunProgramOnTerminal(const std::string& Program, const std::vector<std::string>& Args,
                                 const std::string& SignalOnSeeing = "", int Signal = 0);
#endif
