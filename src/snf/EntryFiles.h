// The files an archive is joined from, in order: names as they were given, or a folder's
// 1.wav .. N.wav. A folder's names are made when asked for rather than held, as 65,535 of
// them would take megabytes.
#pragma once

#include "rtl/Folder.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace snf {

class TEntryFiles {
public:
    // The names as given; a plain list passes wherever entry files are asked for.
    TEntryFiles(std::vector<std::string> Names);
    // Folder's 1.wav .. Count.wav, read inside the folder held, whatever becomes of its name.
    TEntryFiles(std::shared_ptr<const rtl::TFolder> Folder, std::size_t Count);

    std::size_t Count() const { return FCount; }
    // Where the names are looked up: the folder held, or none for names as given.
    const rtl::TFolder& Folder() const { return *FFolder; }
    // The name of entry Index + 1's file inside Folder().
    std::string Leaf(std::size_t Index) const;
    // Its full name, for messages.
    std::string Name(std::size_t Index) const { return FFolder->FullName(Leaf(Index)); }
    // Whether a symbolic link among the names is followed: names given one by one are the
    // user's own choice; what a folder holds may have been planted there by anyone.
    bool FollowLinks() const { return FFollowLinks; }

private:
    std::vector<std::string> FNames; // empty for a folder
    std::shared_ptr<const rtl::TFolder> FFolder;
    std::size_t FCount;
    bool FFollowLinks;
};

} // namespace snf
