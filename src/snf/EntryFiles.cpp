/*
 * Gives entry file names from a stored list, or makes them from the index when that list is empty.
 */
#include "snf/EntryFiles.h"

namespace snf {

// FCount can read FNames because FNames is declared first.
TEntryFiles::TEntryFiles(std::vector<std::string> Names)
    : FNames(std::move(Names)), FFolder(std::make_shared<const rtl::TFolder>()),
      FCount(FNames.size()), FFollowLinks(true) {}

TEntryFiles::TEntryFiles(std::shared_ptr<const rtl::TFolder> Folder, std::size_t Count)
    : FFolder(std::move(Folder)), FCount(Count), FFollowLinks(false) {}

std::string TEntryFiles::Leaf(std::size_t Index) const {
    if (!FNames.empty())
        return FNames[Index];
    return std::to_string(Index + 1) + ".wav";
}

} // namespace snf
