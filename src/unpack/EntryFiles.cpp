/*
 * Gives entry file names from a stored list, or builds them on request from a folder prefix and
 * the index.
 */
#include "unpack/EntryFiles.h"

#include "rtl/SysUtils.h"

namespace unpack {

// FCount reads the member, filled first because FNames is declared before it, not the moved-from
// parameter.
TEntryFiles::TEntryFiles(std::vector<std::string> Names)
    : FNames(std::move(Names)), FCount(FNames.size()), FFollowLinks(true) {}

TEntryFiles::TEntryFiles(const std::string& Folder, std::size_t Count)
    : FPrefix(Folder), FCount(Count), FFollowLinks(false) {
    if (!FPrefix.empty() && FPrefix.back() != rtl::PathDelim && FPrefix.back() != '/')
        FPrefix += rtl::PathDelim;
}

std::string TEntryFiles::Name(std::size_t Index) const {
    if (!FNames.empty())
        return FNames[Index];
    return FPrefix + std::to_string(Index + 1) + ".wav";
}

} // namespace unpack
