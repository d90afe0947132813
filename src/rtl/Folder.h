// A folder opened once and held for a run: its files are then made, opened, checked and renamed
// inside it, so that whatever becomes of its name meanwhile (renamed away, swapped for a link to
// another folder) the run reads and writes where it began. Not for walking trees: one folder and
// the names it holds.
#pragma once

#include <functional>
#include <string>

namespace rtl {

class TFolder {
public:
    // No folder held: names are taken as they stand, a relative one from the current folder,
    // looked up again at each use. What a name the user gave is opened through.
    TFolder() = default;
    // Opens the folder Path. FollowLink: a symbolic link at Path itself (a name-surrogate
    // reparse point on Windows) is followed; otherwise it fails the open, as anything but a
    // folder does ("Not a directory"). Throws EFOpenError naming Path, with the system's reason.
    TFolder(const std::string& Path, bool FollowLink);
    // The folder Name inside In, held the same way.
    TFolder(const TFolder& In, const std::string& Name, bool FollowLink);
    ~TFolder();
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    // Whether a folder is held, rather than names taken as they stand.
    bool Held() const;
    // The folder's name as it was given; "" when none is held.
    const std::string& Path() const { return FPath; }
    // Name inside the folder as a full name: what messages show (and what Windows is handed,
    // the held handle keeping the folder from being renamed or replaced meanwhile).
    std::string FullName(const std::string& Name) const { return FPrefix + Name; }

    // Calls Each with every name the folder holds but "." and "..", in the system's order.
    // Throws EFOpenError naming the folder, with the system's reason, when it cannot be read
    // whole: a listing cut short is never taken for a short folder.
    void ForEachName(const std::function<void(const std::string& Name)>& Each) const;

    // Makes the names just given inside the folder reach the disk, as far as the system lets
    // us; best effort, as some file systems cannot sync a folder.
    void Sync() const;

#ifndef _WIN32
    // What the *at calls take: the held folder, or AT_FDCWD for names as they stand.
    int Handle() const;
#endif

private:
    void Open(const std::string& SystemName, bool FollowLink, const TFolder* In);

    std::string FPath;
    std::string FPrefix; // FPath and a separator; "" when no folder is held
#ifdef _WIN32
    void* FHandle = nullptr; // a HANDLE, held without FILE_SHARE_DELETE
#else
    int FHandle = -1;
#endif
};

// Every name in the folder Path but "." and "..", as ForEachName gives them; a link at Path is
// followed. Throws EFOpenError naming Path when it cannot be opened or read whole.
inline void ForEachFolderName(const std::string& Path,
                              const std::function<void(const std::string& Name)>& Each) {
    TFolder(Path, true).ForEachName(Each);
}

} // namespace rtl
