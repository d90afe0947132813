/*
 * Replaces each pattern with the files it matches, keeping the order of the arguments and sorting
 * only within one pattern's matches. Nothing is dropped: a name without wildcards, or a pattern
 * that matches no file, goes through unchanged.
 */
#include "cli/Wildcards.h"

#include "rtl/WideText.h"

#include <algorithm>

#include <windows.h>

namespace cli {

namespace {

void AppendMatches(const std::string& Pattern, std::vector<std::string>& Out) {
    // The search returns bare file names, so the folder part is kept with its separator to put
    // back in front: "C:*.txt" gives "C:".
    const std::size_t Slash = Pattern.find_last_of("\\/:");
    const std::string Folder = Slash == std::string::npos ? "" : Pattern.substr(0, Slash + 1);
    // Wildcards count only in the last part of the path.
    if (Pattern.find_first_of("*?", Folder.size()) == std::string::npos) {
        Out.push_back(Pattern);
        return;
    }
    std::vector<std::string> Matches;
    WIN32_FIND_DATAW Found{};
    const HANDLE Search = ::FindFirstFileExW(rtl::WideFileName(Pattern).c_str(), FindExInfoBasic,
                                             &Found, FindExSearchNameMatch, nullptr, 0);
    if (Search != INVALID_HANDLE_VALUE) {
        do {
            if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                Matches.push_back(Folder + rtl::WideToUtf8(Found.cFileName));
        } while (::FindNextFileW(Search, &Found));
        ::FindClose(Search);
    }
    if (Matches.empty()) {
        Out.push_back(Pattern);
        return;
    }
    std::sort(Matches.begin(), Matches.end());
    Out.insert(Out.end(), Matches.begin(), Matches.end());
}

} // namespace

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& Names) {
    std::vector<std::string> Out;
    for (const std::string& Name : Names)
        AppendMatches(Name, Out);
    return Out;
}

} // namespace cli
