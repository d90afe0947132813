/*
 * Builds the exceptions' messages from fixed words, for file errors followed by a blank and the
 * name, and passes the reason on separately.
 */
#include "rtl/Exception.h"

namespace rtl {

EFileError::EFileError(const std::string& Words, const std::string& FileName, std::string Reason)
    : Exception(Words + " " + FileName, std::move(Reason)), FWords(Words), FFileName(FileName) {}

// For "a.snf" the message reads "Cannot open file a.snf".
EFOpenError::EFOpenError(const std::string& FileName, std::string Reason)
    : EFileError("Cannot open file", FileName, std::move(Reason)) {}

EFCreateError::EFCreateError(const std::string& FileName, std::string Reason)
    : EFileError("Cannot create file", FileName, std::move(Reason)) {}

EReadError::EReadError(std::string Reason) : Exception(Text, std::move(Reason)) {}

EWriteError::EWriteError(std::string Reason) : Exception(Text, std::move(Reason)) {}

EInterrupted::EInterrupted() : Exception("Interrupted") {}

} // namespace rtl
