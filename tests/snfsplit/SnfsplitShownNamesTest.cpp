// Names as the command line shows them, in any locale: control characters escaped, Cyrillic
// as it is, and a Cyrillic archive unpacked into its Cyrillic folder.
#include "SnfsplitRun.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace snftest {
namespace {

// A name's control characters never reach the terminal, and one failure stays one line;
// printable names, Cyrillic included, show as they are.
struct TShownNameCase {
    std::string Name;
    std::string File;  // in the test's folder
    std::string Shown; // the path as shown, with "DIR/" for the test's folder
    std::string Reason = "No such file or directory";
};

// Windows allows no control character in a name: no file can be there.
#ifdef _WIN32
const std::string NoSuchName = "not a valid file name";
#else
const std::string NoSuchName = "No such file or directory";
#endif

void PrintTo(const TShownNameCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The locales a child runs in: a UTF-8 one, and none at all, as on a fresh machine or in a
// container (nullptr: LANG, LC_* and LANGUAGE unset). Windows reads no locale from these.
#ifdef _WIN32
const std::vector<const char*> TestLocales{"C.UTF-8"};
#else
const std::vector<const char*> TestLocales{"C.UTF-8", nullptr};
#endif

std::string LocaleName(const char* Locale) {
    return Locale ? std::string("LANG=") + Locale : "no locale";
}

// The locale of the children started while it lives; the caller's comes back after.
class TLocale {
public:
    explicit TLocale(const char* Lang) {
        for (const char* Name : Names)
            if (const char* Value = std::getenv(Name))
                FSaved.emplace_back(Name, Value);
        Set(Lang ? std::vector<std::pair<std::string, std::string>>{{"LANG", Lang}}
                 : std::vector<std::pair<std::string, std::string>>{});
    }
    ~TLocale() { Set(FSaved); }
    TLocale(const TLocale&) = delete;
    TLocale& operator=(const TLocale&) = delete;

private:
    static constexpr const char* Names[] = {"LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES",
                                            "LANGUAGE"};
    static void Set(const std::vector<std::pair<std::string, std::string>>& Values) {
        for (const char* Name : Names) {
#ifdef _WIN32
            _putenv_s(Name, "");
#else
            ::unsetenv(Name);
#endif
        }
        for (const auto& [Name, Value] : Values) {
#ifdef _WIN32
            _putenv_s(Name.c_str(), Value.c_str());
#else
            ::setenv(Name.c_str(), Value.c_str(), 1);
#endif
        }
    }
    std::vector<std::pair<std::string, std::string>> FSaved;
};

class ShownNameTest : public testing::TestWithParam<TShownNameCase> {};

TEST_P(ShownNameTest, OneLinePerFailure) {
    const TShownNameCase& Case = GetParam();
    const TTempDir Dir;
    const std::string Archive = Dir.Path(Case.File);
    std::string Shown = Case.Shown;
    Shown.replace(Shown.find("DIR/"), 4, Dir.Path() + NativePath("/"));

    // Whatever the locale, none included: names are read as UTF-8, never through it.
    for (const char* Locale : TestLocales) {
        const TLocale Set(Locale);
        const TProgramRun Run = Snfsplit({Archive});

        EXPECT_EQ(Run.ExitStatus, 1) << LocaleName(Locale);
        EXPECT_EQ(Run.Err,
                  "snfsplit: " + Shown + ": Cannot open file " + Shown + ": " + Case.Reason + "\n")
            << LocaleName(Locale);
        EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << LocaleName(Locale);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Snfsplit, ShownNameTest,
    testing::Values(TShownNameCase{"ForgedSecondLine",
                                   "nosuch\nsnfsplit: fake.snf: Stream read error",
                                   "'DIR/nosuch'$'\\n''snfsplit: fake.snf: Stream read error'",
                                   NoSuchName},
                    TShownNameCase{"TitleChangingEscape", "x\033]0;owned\007.snf",
                                   "'DIR/x'$'\\033'']0;owned'$'\\a''.snf'", NoSuchName},
                    TShownNameCase{"Cyrillic", "нет.snf", "DIR/нет.snf"}),
    [](const auto& Info) { return Info.param.Name; });

// A Cyrillic archive unpacks into its Cyrillic folder in any locale, none included.
TEST(Snfsplit, UnpacksACyrillicNameInAnyLocale) {
    for (const char* Locale : TestLocales) {
        const TLocale Set(Locale);
        const TTempDir Dir;
        WriteRawArchive(Dir.Path("речь.snf"), PackedArchive({"а", "б"}));

        const TProgramRun Run = Snfsplit({Dir.Path("речь.snf")});

        EXPECT_EQ(Run.ExitStatus, 0) << LocaleName(Locale) << Run.Err;
        EXPECT_EQ(ListDir(Dir.Path("речь.snf__")), EntryNames(2)) << LocaleName(Locale);
        EXPECT_EQ(ReadFile(Dir.Path("речь.snf__/2.wav")), "б") << LocaleName(Locale);
    }
}

} // namespace
} // namespace snftest
