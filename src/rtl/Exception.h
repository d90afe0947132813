// Failures as exceptions that carry one message text, worded as the user will read it, and
// apart from it the reason the system gave. Not for showing: the programs' shells do that.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string Message, std::string Reason = {})
        : FMessage(std::move(Message)), FReason(std::move(Reason)) {}
    // The stored words: all the window's error box shows, whatever the cause.
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

    // Why, in the system's words ("Permission denied") or ours ("negative length"); empty
    // where nothing more is known. Kept out of the message so that the window's texts never
    // change; the command line shows it after them.
    const std::string& Reason() const noexcept { return FReason; }
    void SetReason(std::string Reason) { FReason = std::move(Reason); }
    // Where in the job it happened ("entry 3"), for a message that names nothing itself; set
    // by whoever knows it on the way out, empty otherwise.
    const std::string& Place() const noexcept { return FPlace; }
    void SetPlace(std::string Place) { FPlace = std::move(Place); }

private:
    std::string FMessage;
    std::string FReason;
    std::string FPlace;
};

// A failure about one named file: the message is fixed words, a blank and the name. The two
// parts are kept apart too, so that a display can show the name its own way (the command
// line escapes control characters in it; the error box shows it as it is).
class EFileError : public Exception {
public:
    EFileError(const std::string& Words, const std::string& FileName, std::string Reason = {});
    const std::string& Words() const noexcept { return FWords; }
    const std::string& FileName() const noexcept { return FFileName; }

private:
    std::string FWords;
    std::string FFileName;
};

// A failure said of a file other than the one the job is about (one of a join's inputs, not
// the archive): the message is "NAME: WHY", and a shell reports it of that file, with the name
// shown its own way, rather than of the job's subject.
class EOtherFileError : public Exception {
public:
    EOtherFileError(const std::string& FileName, const std::string& Why)
        : Exception(FileName + ": " + Why), FFileName(FileName), FWhy(Why) {}
    const std::string& FileName() const noexcept { return FFileName; }
    const std::string& Why() const noexcept { return FWhy; }

private:
    std::string FFileName;
    std::string FWhy;
};

// The four failures of file streams. Their words are fixed: scripts and users match on them.
class EFOpenError : public EFileError {
public:
    explicit EFOpenError(const std::string& FileName, std::string Reason = {});
};

class EFCreateError : public EFileError {
public:
    explicit EFCreateError(const std::string& FileName, std::string Reason = {});
};

class EReadError : public Exception {
public:
    static constexpr const char* Text = "Stream read error";
    explicit EReadError(std::string Reason = {});
};

class EWriteError : public Exception {
public:
    static constexpr const char* Text = "Stream write error";
    explicit EWriteError(std::string Reason = {});
};

// The user asked the program to stop (rtl/Interrupt.h). Not a failure of the file at hand:
// whoever catches file errors to report them lets this one pass.
class EInterrupted : public Exception {
public:
    EInterrupted();
};

} // namespace rtl
