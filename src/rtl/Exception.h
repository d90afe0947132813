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

// The four failures of file streams. Their words are fixed: scripts and users match on them.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& FileName);
};

class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& FileName);
};

class EReadError : public Exception {
public:
    EReadError();
};

class EWriteError : public Exception {
public:
    EWriteError();
};

} // namespace rtl
