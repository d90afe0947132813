// Windows only: every way of writing a name reaches the same folder through WideFileName, on
// either side of the classic limits (248 characters for a folder, 260 for a file) and far past
// them. What is checked is where the folder lands, seen through a name the test prefixes itself.
#include "rtl/Folder.h"
#include "rtl/SysUtils.h"
#include "rtl/WideText.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <windows.h>

namespace snftest {
namespace {

// The test's own long name for Full, an absolute name with "\" only.
std::wstring Prefixed(const std::string& Full) {
    return L"\\\\?\\" + rtl::Utf8ToWide(Full);
}

bool IsFolder(const std::wstring& Name) {
    const DWORD Attributes = ::GetFileAttributesW(Name.c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

class TCurrentFolder {
public:
    explicit TCurrentFolder(const std::string& Folder) {
        ::GetCurrentDirectoryW(MAX_PATH, FBefore);
        ::SetCurrentDirectoryW(rtl::Utf8ToWide(Folder).c_str());
    }
    ~TCurrentFolder() { ::SetCurrentDirectoryW(FBefore); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    wchar_t FBefore[MAX_PATH + 1] = {};
};

struct TFormCase {
    std::string Name;
    // The name given for the folder Full, made in Base, the current folder during the row.
    std::function<std::string(const std::string& Base, const std::string& Full)> Given;
    std::string Kept = ""; // what the complete name keeps after Full
};

void PrintTo(const TFormCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class WideFileNameForms : public testing::TestWithParam<TFormCase> {};

TEST_P(WideFileNameForms, ReachesTheFolderAtEveryLength) {
    std::vector<std::size_t> Lengths = {300, 1000};
    for (std::size_t Length = 244; Length <= 270; ++Length)
        Lengths.push_back(Length);
    for (const std::size_t Length : Lengths) {
        SCOPED_TRACE("the folder's full name " + std::to_string(Length) + " characters long");
        TTempDir Dir;
        const TCurrentFolder Current(Dir.Path());
        const std::string Full = MakeDeepDir(Dir.Path(), Length - 2) + "\\z";
        const std::string Given = GetParam().Given(Dir.Path(), Full);

        EXPECT_TRUE(rtl::CreateDir(Given)) << Given;
        EXPECT_TRUE(IsFolder(Prefixed(Full))) << "not made where it was meant to be";
        EXPECT_TRUE(rtl::DirectoryExists(Given));
        ::CloseHandle(::CreateFileW((Prefixed(Full) + L"\\f.wav").c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        std::vector<std::string> Names;
        EXPECT_NO_THROW(
            rtl::ForEachFolderName(Given, [&](const std::string& Name) { Names.push_back(Name); }));
        EXPECT_EQ(Names, std::vector<std::string>{"f.wav"});
        // A name that fits stays as given, for the system to read as it always has; one that
        // does not is made whole and prefixed.
        const std::string Complete = Full + GetParam().Kept;
        EXPECT_TRUE(rtl::WideFileName(Given) ==
                    (Complete.size() < MAX_PATH - 12 ? rtl::Utf8ToWide(Given) : Prefixed(Complete)))
            << rtl::WideToUtf8(rtl::WideFileName(Given));
    }
}

std::string Slashes(std::string Name) {
    std::replace(Name.begin(), Name.end(), '\\', '/');
    return Name;
}

INSTANTIATE_TEST_SUITE_P(
    WideText, WideFileNameForms,
    testing::Values(
        TFormCase{"Absolute", [](const std::string&, const std::string& Full) { return Full; }},
        TFormCase{"ForwardSlashes",
                  [](const std::string&, const std::string& Full) { return Slashes(Full); }},
        // Short, but as long as the others once the current folder is put before it.
        TFormCase{"Relative", [](const std::string& Base,
                                 const std::string& Full) { return Full.substr(Base.size() + 1); }},
        TFormCase{"DriveRelative",
                  [](const std::string& Base, const std::string& Full) {
                      return Full.substr(0, 2) + Full.substr(Base.size() + 1);
                  }},
        TFormCase{"DotAndDotDot",
                  [](const std::string& Base, const std::string& Full) {
                      return Base + "\\.\\x\\.." + Full.substr(Base.size());
                  }},
        TFormCase{"TrailingSeparator",
                  [](const std::string&, const std::string& Full) { return Full + "\\"; }, "\\"}),
    [](const auto& Info) { return Info.param.Name; });

} // namespace
} // namespace snftest
