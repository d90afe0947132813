#include "rtl/Exception.h"

namespace rtl {

EFOpenError::EFOpenError(const std::string& FileName) : Exception("Cannot open file " + FileName) {}

EFCreateError::EFCreateError(const std::string& FileName)
    : Exception("Cannot create file " + FileName) {}

EReadError::EReadError() : Exception("Stream read error") {}

EWriteError::EWriteError() : Exception("Stream write error") {}

} // namespace rtl
