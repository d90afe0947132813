// A join refused because of one of its inputs, said of that input rather than of the archive:
// "NAME: is a symbolic link", "NAME: file changed as we read it", as tar words them.
#pragma once

#include "rtl/Exception.h"

namespace snf {

class EInputError : public rtl::EOtherFileError {
public:
    using EOtherFileError::EOtherFileError;
};

// Why an input is refused.
inline constexpr const char* LinkInFolderWhy = "is a symbolic link";
inline constexpr const char* IsTheArchiveWhy = "is the archive itself";
inline constexpr const char* ChangedWhy = "file changed as we read it";

} // namespace snf
