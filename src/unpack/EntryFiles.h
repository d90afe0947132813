// The files an archive is joined from, in order: names as they were given, or a folder's
// 1.wav .. N.wav. A folder's names are made when asked for rather than held, as 65,535 of
// them would take megabytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace unpack {

class TEntryFiles {
public:
    // The names as given; a plain list passes wherever entry files are asked for.
    TEntryFiles(std::vector<std::string> Names);
    // Folder's 1.wav .. Count.wav.
    TEntryFiles(const std::string& Folder, std::size_t Count);

    std::size_t Count() const { return FCount; }
    // The file of entry Index + 1.
    std::string Name(std::size_t Index) const;
    // Whether a symbolic link among the names is followed: names given one by one are the
    // user's own choice; what a folder holds may have been planted there by anyone.
    bool FollowLinks() const { return FFollowLinks; }

private:
    std::vector<std::string> FNames; // empty for a folder
    std::string FPrefix;             // the folder and its separator
    std::size_t FCount;
    bool FFollowLinks;
};

} // namespace unpack
