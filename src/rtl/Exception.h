// Failures as exceptions that carry exactly one message text, worded as the user will read it.
#pragma once

#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A failure about one named file: the message is fixed words, a blank and the name. The two
// parts are kept apart too, so that a display can show the name its own way (the command
// line escapes control characters in it; the error box shows it as it is).
class EFileError : public Exception {
public:
    EFileError(const std::string& Words, const std::string& FileName);
    const std::string& Words() const noexcept { return FWords; }
    const std::string& FileName() const noexcept { return FFileName; }

private:
    std::string FWords;
    std::string FFileName;
};

// The four failures of file streams. Their words are fixed: scripts and users match on them.
class EFOpenError : public EFileError {
public:
    explicit EFOpenError(const std::string& FileName);
};

class EFCreateError : public EFileError {
public:
    explicit EFCreateError(const std::string& FileName);
};

class EReadError : public Exception {
public:
    static constexpr const char* Text = "Stream read error";
    EReadError();
};

class EWriteError : public Exception {
public:
    static constexpr const char* Text = "Stream write error";
    EWriteError();
};

// The user asked the program to stop (rtl/Interrupt.h). Not a failure of the file at hand:
// whoever catches file errors to report them lets this one pass.
class EInterrupted : public Exception {
public:
    EInterrupted();
};

} // namespace rtl
