#include "rtl/Folder.h"

#include "rtl/Exception.h"
#include "rtl/SystemError.h"

#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

namespace {

struct TDirCloser {
    void operator()(DIR* Dir) const { ::closedir(Dir); }
};

// The folder's bytes, for listing and syncing: the held handle is a path handle, which needs
// no read permission (a folder the user may only write to still takes files) but reads nothing.
int OpenToRead(int Folder) {
    return ::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

void TFolder::Open(const std::string& SystemName, bool FollowLink, const TFolder* In) {
    // O_DIRECTORY with O_NOFOLLOW: a link at the name fails ("Not a directory"), as does a file.
    FHandle = ::openat(In != nullptr ? In->Handle() : AT_FDCWD, SystemName.c_str(),
                       O_PATH | O_DIRECTORY | O_CLOEXEC | (FollowLink ? 0 : O_NOFOLLOW));
    struct stat St {};
    if (FHandle < 0 || ::fstat(FHandle, &St) != 0 || !S_ISDIR(St.st_mode)) {
        const int Code = FHandle < 0 ? LastSystemError() : ENOTDIR;
        if (FHandle >= 0)
            ::close(FHandle);
        throw EFOpenError(FPath, SystemReason(Code));
    }
    FPrefix = FPath;
    if (!FPrefix.empty() && FPrefix.back() != '/')
        FPrefix += '/';
}

TFolder::~TFolder() {
    if (FHandle >= 0)
        ::close(FHandle);
}

bool TFolder::Held() const {
    return FHandle >= 0;
}

int TFolder::Handle() const {
    return FHandle >= 0 ? FHandle : AT_FDCWD;
}

void TFolder::ForEachName(const std::function<void(const std::string& Name)>& Each) const {
    const int Handle = OpenToRead(this->Handle());
    std::unique_ptr<DIR, TDirCloser> Dir(Handle < 0 ? nullptr : ::fdopendir(Handle));
    if (!Dir) {
        const int Code = LastSystemError();
        if (Handle >= 0)
            ::close(Handle);
        throw EFOpenError(FPath.empty() ? "." : FPath, SystemReason(Code));
    }
    for (;;) {
        errno = 0; // readdir tells its end from its failure only by errno
        const dirent* Entry = ::readdir(Dir.get());
        if (Entry == nullptr) {
            if (errno != 0)
                throw EFOpenError(FPath.empty() ? "." : FPath, SystemReason(LastSystemError()));
            return;
        }
        const std::string Name = Entry->d_name;
        if (Name != "." && Name != "..")
            Each(Name);
    }
}

void TFolder::Sync() const {
    const int Handle = OpenToRead(this->Handle());
    if (Handle < 0)
        return;
    ::fsync(Handle);
    ::close(Handle);
}

} // namespace rtl
