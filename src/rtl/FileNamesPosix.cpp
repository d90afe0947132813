#include "rtl/FileNames.h"

#include "rtl/SysUtils.h"
#include "rtl/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

namespace {

// Where the name lives: what must reach the disk for the rename to survive a power cut.
std::string FolderOf(const std::string& Name) {
    const std::string::size_type Slash = Name.find_last_of('/');
    if (Slash == std::string::npos)
        return ".";
    return Slash == 0 ? "/" : Name.substr(0, Slash);
}

// Best effort: some file systems cannot sync a folder, and the rename is done either way.
void SyncFolder(const std::string& Folder) {
    const int Handle = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle < 0)
        return;
    ::fsync(Handle);
    ::close(Handle);
}

bool RenameNoReplace(const std::string& OldName, const std::string& NewName) {
    if (::renameat2(AT_FDCWD, OldName.c_str(), AT_FDCWD, NewName.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second name fails just as well when NewName is taken.
    if (::link(OldName.c_str(), NewName.c_str()) == 0) {
        ::unlink(OldName.c_str());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Nor with links (FAT, some network shares): look, then rename; only a file given
    // NewName in the instant between the two would be replaced.
    return !NameTaken(NewName) && std::rename(OldName.c_str(), NewName.c_str()) == 0;
}

} // namespace

std::int64_t RegularFileSize(const std::string& Name, std::string* Why) {
    struct stat St {};
    std::string Refusal;
    if (::stat(Name.c_str(), &St) != 0)
        Refusal = SystemReason(LastSystemError());
    else if (!S_ISREG(St.st_mode))
        Refusal = S_ISDIR(St.st_mode) ? IsAFolder : NotARegularFile;
    else
        return static_cast<std::int64_t>(St.st_size);
    if (Why)
        *Why = std::move(Refusal);
    return -1;
}

bool RenameFile(const std::string& OldName, const std::string& NewName, bool Replace) {
    const bool Done = Replace ? std::rename(OldName.c_str(), NewName.c_str()) == 0
                              : RenameNoReplace(OldName, NewName);
    if (Done)
        SyncFolder(FolderOf(NewName));
    return Done;
}

} // namespace rtl
