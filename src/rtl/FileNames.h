// Work on the names of files rather than on their bytes: what a name holds, which file a link
// leads to, and putting a finished file under its final name in one step. Not for reading or
// writing: TFileStream.
#pragma once

#include "rtl/Folder.h"

#include <cstdint>
#include <string>

namespace rtl {

// One file, told apart from every other on the system at the same moment: the volume (device)
// and the file's number on it. Two names with equal ids are two names of one file.
struct TFileId {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    bool operator==(const TFileId&) const = default;
};

// What a replaced file hands on to the file that takes its place: its permission bits, owner
// and group on POSIX; its attributes (hidden, system, ...) on Windows.
struct TFileAccess {
    std::uint32_t Mode = 0;
    std::uint32_t Owner = 0;
    std::uint32_t Group = 0;
};

enum class TFileKind {
    Missing, // nothing under the name (or a folder on the way that cannot be searched)
    Regular,
    Link,  // a symbolic link (a name-surrogate reparse point on Windows), when not followed
    Other, // a folder, a device, a FIFO, a socket; also a link followed to nothing
};

struct TFileFacts {
    TFileKind Kind = TFileKind::Missing;
    // Why it is no regular file, as a failed open would say it: the system's reason for one
    // missing, "Is a directory" or "not a regular file" for the others.
    std::string Why;
    std::int64_t Size = 0; // of a regular file
    TFileId Id;            // of a regular file
    TFileAccess Access;    // of a regular file
};

// What Name holds, asked without reading it (and on POSIX without opening it, so that no
// device ever sees an open). FollowLink: a link is followed to what it names; otherwise a
// link is reported as Link, dangling or not.
TFileFacts FileFacts(const TFolder& In, const std::string& Name, bool FollowLink);
inline TFileFacts FileFacts(const std::string& Name, bool FollowLink) {
    return FileFacts(TFolder(), Name, FollowLink);
}

// Whether this process may open the regular file Name, of these Facts, for reading, asked as
// cheaply as the system allows: on POSIX from the permission bits where they plainly allow it
// (an access control list that denies one user on a world-readable file is then found only by
// the open), else without an open.
bool CanRead(const TFolder& In, const std::string& Name, const TFileFacts& Facts);
inline bool CanRead(const std::string& Name, const TFileFacts& Facts) {
    return CanRead(TFolder(), Name, Facts);
}

// The name of the file at the end of the link Name: what the link's bytes are written into
// when it is replaced "through" it, as tar and cp do. "" when it leads nowhere.
std::string LinkedFile(const std::string& Name);

// Name's folder part with its last separator ("dir/" for "dir/a.snf"), "" for a bare name:
// what a sibling's name is made from.
std::string ExtractFilePath(const std::string& Name);

// Gives the file OldName the name NewName in one step, in the same folder (In, or where the
// names lead), so that nobody
// ever sees NewName half written. An existing NewName is replaced only when Replace; without
// it the call fails rather than overwrite. Returns whether the file now goes by NewName; the
// new name is on the disk by then as far as the system lets us make sure.
bool RenameFile(const TFolder& In, const std::string& OldName, const std::string& NewName,
                bool Replace);
inline bool RenameFile(const std::string& OldName, const std::string& NewName, bool Replace) {
    return RenameFile(TFolder(), OldName, NewName, Replace);
}

} // namespace rtl
