#include "support/TempDir.h"

#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include "rtl/Folder.h"
#include "rtl/WideText.h"

#include <atomic>

#include <windows.h>
#endif

namespace snftest {

namespace {

#ifdef _WIN32
// Under the user's temporary folder, named by process and a count: tests of one program never
// meet, and a leftover of an earlier run is stepped over.
std::string MakeTempFolder() {
    static std::atomic<unsigned> Serial{0};
    wchar_t Temp[MAX_PATH + 1] = {};
    const DWORD Length = ::GetTempPathW(MAX_PATH + 1, Temp);
    if (Length == 0 || Length > MAX_PATH)
        throw std::runtime_error("no temporary folder");
    for (int Try = 0; Try < 1000; ++Try) {
        const std::wstring Name = std::wstring(Temp, Length) + L"snf-test-" +
                                  std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(Serial++);
        if (::CreateDirectoryW(Name.c_str(), nullptr))
            return rtl::WideToUtf8(Name);
    }
    throw std::runtime_error("cannot make a temporary folder");
}

// std::filesystem lists nothing past the classic length here, so the tree is taken down through
// the program's own wide names. A link to a folder goes, never what it leads to.
void RemoveTree(const std::string& Path) {
    const std::wstring Wide = rtl::WideFileName(Path);
    const DWORD Attributes = ::GetFileAttributesW(Wide.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if ((Attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ::SetFileAttributesW(Wide.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(Wide.c_str());
        return;
    }
    if ((Attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        std::vector<std::string> Names;
        try {
            rtl::ForEachFolderName(Path, [&](const std::string& Name) { Names.push_back(Name); });
        } catch (const std::exception&) {
        }
        for (const std::string& Name : Names)
            RemoveTree(Path + "\\" + Name);
    }
    ::RemoveDirectoryW(Wide.c_str());
}
#else
std::string MakeTempFolder() {
    const char* Tmp = std::getenv("TMPDIR");
    std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/snf-test-XXXXXX";
    std::vector<char> Name(Pattern.begin(), Pattern.end());
    Name.push_back('\0');
    if (!::mkdtemp(Name.data()))
        throw std::runtime_error("cannot make a temporary folder from " + Pattern);
    return Name.data();
}
#endif

} // namespace

TTempDir::TTempDir() : FPath(MakeTempFolder()) {}

TTempDir::~TTempDir() {
#ifdef _WIN32
    RemoveTree(FPath); // throws nothing: whatever will not go is left
#else
    std::error_code Ignored; // a destructor must not throw; a leftover folder is harmless
    std::filesystem::remove_all(FsPath(FPath), Ignored);
#endif
}

std::string TTempDir::Path(const std::string& Name) const {
    return FPath + NativePath("/" + Name);
}

} // namespace snftest
