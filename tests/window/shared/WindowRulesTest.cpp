// The application title taken from the executable's name, and the error box's wording.
#include "forms/ApplicationTexts.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace forms;

namespace {

struct TTextCase {
    const char* Given;
    const char* Expected;
};

// Paths are written with "/" and given with the system's separator.
std::string SystemPath(std::string Path) {
    std::replace(Path.begin(), Path.end(), '/', rtl::PathDelim);
    return Path;
}

} // namespace

TEST(ApplicationTexts, TitleFromExeName) {
    const TTextCase Cases[] = {
        {"/opt/x/SNF.Unpack.EXE", "Snf"},      // all caps, two dots
        {"/usr/bin/snf-unpack", "snf-unpack"}, // the installed program
        {"/p/Project1", "Project1"},           // first letter kept
        {"/p/aBC.x", "abc"},                   // later letters lowered
        {"/a.b/Tool", "Tool"},                 // dot in the folder only
        {"Prog.bin", "Prog"},                  // no folder
        {"/p/.hidden", ""},                    // name starts with a dot
        {"", ""},                              // empty
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TitleFromExeName(SystemPath(Case.Given)), Case.Expected) << Case.Given;
}

TEST(ApplicationTexts, ErrorBoxText) {
    const TTextCase Cases[] = {
        {"Stream read error", "Stream read error."},                 // plain
        {"Cannot open file /a/b.snf", "Cannot open file /a/b.snf."}, // ends with a path
        {"", ""},                                                    // empty
        {"Done.", "Done."},                                          // period
        {"Oops!", "Oops!"},                                          // exclamation
        {"a-", "a-"},         // hyphen, just below the period
        {"a ", "a "},         // blank
        {"a/", "a/."},        // slash, just above the period
        {"why?", "why?."},    // question mark
        {"line\n", "line\n"}, // newline
        {"файл", "файл."},    // non-ASCII letter
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ErrorBoxText(Case.Given), Case.Expected) << Case.Given;
}
