#include "rtl/FolderNames.h"

#include "rtl/Exception.h"
#include "rtl/SystemError.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>

namespace rtl {

namespace {

bool IsDotOrDotDot(const char* Name) {
    return std::strcmp(Name, ".") == 0 || std::strcmp(Name, "..") == 0;
}

} // namespace

void ForEachFolderName(const std::string& Folder,
                       const std::function<void(const std::string& Name)>& Each) {
    const std::unique_ptr<DIR, int (*)(DIR*)> Dir(::opendir(Folder.c_str()), &::closedir);
    if (!Dir)
        throw EFOpenError(Folder, SystemReason(LastSystemError()));
    // readdir says both "no more" and "failed" with nullptr: only errno tells them apart, so it
    // is cleared before each call (Each may have set it).
    for (;;) {
        errno = 0;
        const dirent* Entry = ::readdir(Dir.get());
        if (!Entry)
            break;
        if (!IsDotOrDotDot(Entry->d_name))
            Each(Entry->d_name);
    }
    if (const int Code = errno)
        throw EFOpenError(Folder, SystemReason(Code));
}

} // namespace rtl
