// The shell every command-line program here shares, as GNU tools share emit_try_help and
// close_stdout: the exit statuses, the usage error, one line per failure, and the end that
// turns output lost on its way to stdout into a failure. Not the programs' work itself.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace cli {

// What scripts test: the same three numbers for every program.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

class TProgramShell {
public:
    // Program is the name every message starts with ("snfsplit").
    explicit TProgramShell(std::string Program) : FProgram(std::move(Program)) {}

    // "PROG: WHY" and the hint to --help, on stderr; returns ExitUsage.
    int UsageError(const std::string& Why) const;

    // "PROG: WHAT" on stderr, once what stdout holds so far is out: where both go to one
    // terminal they read in the order they happened.
    void Report(const std::string& What) const;
    // "PROG: SUBJECT: WHAT", the subject (a name the user gave) quoted as names are.
    void Report(const std::string& Subject, const std::string& What) const;

    // What Attempt may do around the work, each optional.
    struct TAttemptHooks {
        std::function<void()> Tidy;               // before any message: wipes a progress bar
        std::function<std::string()> StopWords;   // said of a stop; "interrupted" without
        std::function<std::string()> FailureNote; // appended to a failure's message
        // Told that message once it is said, its file names as they are, not quoted: for output
        // with escapes of its own (JSON).
        std::function<void(const std::string&)> OnFailed;
    };

    // Runs Work on Subject. A failure it throws is reported in one line, "PROG: SUBJECT:
    // MESSAGE" and the note ("PROG: NAME: WHY" for an rtl::EOtherFileError), and gives false. A
    // stop request is reported as "PROG: SUBJECT: " and the stop words, and then ends the process
    // as the signal would have.
    bool Attempt(const std::string& Subject, const std::function<void()>& Work,
                 const TAttemptHooks& Hooks = {}) const;

    // Writes Bytes to stdout as they are. Throws rtl::Exception "write error: REASON" when
    // they do not all get there; from then on StdoutLost() and Finish does not say it again.
    void WriteStdout(const char* Bytes, std::size_t Count);
    // Whether stdout has refused bytes that the program was asked to write there.
    bool StdoutLost() const { return FStdoutLost; }

    // The program's end: flushes stdout and returns Status, or ExitFailed with
    // "PROG: write error: REASON" when any output did not reach it.
    int Finish(int Status);

private:
    std::string FProgram;
    bool FStdoutLost = false; // and already reported
};

} // namespace cli
