// The planted links of FileFaults.h, the same on every system.
#include "support/FileFaults.h"

#include "support/TestFiles.h"

#include <filesystem>
#include <system_error>

namespace snftest {

void MakeSymlink(const std::string& Target, const std::string& Link) {
    std::error_code Refused; // Windows lets only some users make links
    std::filesystem::create_symlink(FsPath(Target), FsPath(Link), Refused);
    if (Refused)
        throw ENotHere("cannot make the symbolic link " + Link + ": " + Refused.message());
}

void MakeHardLink(const std::string& Existing, const std::string& Link) {
    std::filesystem::create_hard_link(FsPath(Existing), FsPath(Link));
}

} // namespace snftest
