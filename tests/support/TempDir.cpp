#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace snftest {

TTempDir::TTempDir() {
    const char* Tmp = std::getenv("TMPDIR");
    std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/snf-test-XXXXXX";
    std::vector<char> Name(Pattern.begin(), Pattern.end());
    Name.push_back('\0');
    if (!::mkdtemp(Name.data()))
        throw std::runtime_error("cannot make a temporary folder from " + Pattern);
    FPath = Name.data();
}

TTempDir::~TTempDir() {
    std::error_code Ignored; // a destructor must not throw; a leftover folder is harmless
    std::filesystem::remove_all(FPath, Ignored);
}

std::string TTempDir::Path(const std::string& Name) const {
    return FPath + "/" + Name;
}

} // namespace snftest
