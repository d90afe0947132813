#include "rtl/FileNames.h"

#include "rtl/SysUtils.h"
#include "rtl/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

bool RenameNoReplace(int Folder, const std::string& OldName, const std::string& NewName) {
    if (::renameat2(Folder, OldName.c_str(), Folder, NewName.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second name fails just as well when NewName is taken.
    if (::linkat(Folder, OldName.c_str(), Folder, NewName.c_str(), 0) == 0) {
        ::unlinkat(Folder, OldName.c_str(), 0);
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Nor with links (FAT, some network shares): look, then rename; only a file given
    // NewName in the instant between the two would be replaced.
    struct stat St {};
    return ::fstatat(Folder, NewName.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0 &&
           ::renameat(Folder, OldName.c_str(), Folder, NewName.c_str()) == 0;
}

} // namespace

TFileFacts FileFacts(const TFolder& In, const std::string& Name, bool FollowLink) {
    struct stat St {};
    TFileFacts Facts;
    if (::fstatat(In.Handle(), Name.c_str(), &St, FollowLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
        const int Code = LastSystemError();
        Facts.Why = SystemReason(Code);
        // A link followed to nothing is there all the same: not a file to read or replace.
        if (FollowLink && Code == ENOENT && NameTaken(In, Name)) {
            Facts.Kind = TFileKind::Other;
            Facts.Why = NotARegularFile;
        }
        return Facts;
    }
    if (S_ISLNK(St.st_mode)) {
        Facts.Kind = TFileKind::Link;
    } else if (!S_ISREG(St.st_mode)) {
        Facts.Kind = TFileKind::Other;
        Facts.Why = S_ISDIR(St.st_mode) ? IsAFolder : NotARegularFile;
    } else {
        Facts.Kind = TFileKind::Regular;
        Facts.Size = static_cast<std::int64_t>(St.st_size);
        Facts.Id = {static_cast<std::uint64_t>(St.st_dev), static_cast<std::uint64_t>(St.st_ino)};
        Facts.Access = {static_cast<std::uint32_t>(St.st_mode & 07777),
                        static_cast<std::uint32_t>(St.st_uid),
                        static_cast<std::uint32_t>(St.st_gid)};
    }
    return Facts;
}

bool CanRead(const TFolder& In, const std::string& Name, const TFileFacts& Facts) {
    // The owner is judged by the owner's bits alone; anyone else may read where both the
    // group and the others may. Tens of thousands of clips pass here, most of them plainly
    // readable: the system is asked only about the rest.
    static const uid_t Me = ::geteuid();
    const std::uint32_t Mode = Facts.Access.Mode;
    if (Facts.Access.Owner == Me ? (Mode & S_IRUSR) != 0
                                 : (Mode & S_IRGRP) != 0 && (Mode & S_IROTH) != 0)
        return true;
    // The effective ids, as the open itself will be judged by.
    return ::faccessat(In.Handle(), Name.c_str(), R_OK, AT_EACCESS) == 0;
}

std::string LinkedFile(const std::string& Name) {
    // Every link on the way resolved, the last one included; fails when any leads nowhere.
    char* Resolved = ::realpath(Name.c_str(), nullptr);
    if (Resolved == nullptr)
        return {};
    std::string Result(Resolved);
    std::free(Resolved);
    return Result;
}

std::string ExtractFilePath(const std::string& Name) {
    const std::string::size_type Slash = Name.find_last_of('/');
    return Slash == std::string::npos ? std::string() : Name.substr(0, Slash + 1);
}

bool RenameFile(const TFolder& In, const std::string& OldName, const std::string& NewName,
                bool Replace) {
    const int Folder = In.Handle();
    const bool Done = Replace ? ::renameat(Folder, OldName.c_str(), Folder, NewName.c_str()) == 0
                              : RenameNoReplace(Folder, OldName, NewName);
    if (!Done)
        return false;
    if (In.Held())
        In.Sync();
    else
        SyncFolder(FolderOf(NewName));
    return true;
}

} // namespace rtl
