// The reason a system call failed, in words for a message: "Permission denied". The common
// causes read the same on every system, so that scripts match one text. Not an exception:
// rtl/Exception.h carries the words.
#pragma once

#include <string>

namespace rtl {

// Our own reasons, where the refusal is ours rather than the system's.
inline constexpr const char* HeldElsewhere = "held by another program";
inline constexpr const char* NotARegularFile = "not a regular file";
inline constexpr const char* IsAFolder = "Is a directory";
inline constexpr const char* HasOtherNames = "has other names (hard links)";

// Code is an errno value on POSIX, a GetLastError value on Windows; 0 gives "".
std::string SystemReason(int Code);

// The reason the call just made failed for: errno, or GetLastError. Ask before any other call.
int LastSystemError();

#ifdef _WIN32
// Why the call just made on the file FileName failed, said as POSIX says it where Windows
// words it otherwise: a folder opened as a file (access denied) "Is a directory"; a name with
// a part longer than any file system takes (not found, or invalid) "File name too long".
std::string LastFileNameReason(const std::string& FileName);
#endif

} // namespace rtl
