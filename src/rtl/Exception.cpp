#include "rtl/Exception.h"

namespace rtl {

EFileError::EFileError(const std::string& Words, const std::string& FileName)
    : Exception(Words + " " + FileName), FWords(Words), FFileName(FileName) {}

EFOpenError::EFOpenError(const std::string& FileName) : EFileError("Cannot open file", FileName) {}

EFCreateError::EFCreateError(const std::string& FileName)
    : EFileError("Cannot create file", FileName) {}

EReadError::EReadError() : Exception(Text) {}

EWriteError::EWriteError() : Exception(Text) {}

EInterrupted::EInterrupted() : Exception("Interrupted") {}

} // namespace rtl
