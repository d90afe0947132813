// The rules both systems' windows follow: the title from the executable's name, the error box's
// wording, where the file dialog opens and what its type list holds, how the layout follows the
// font, and what the progress bar shows.
#include "window/WindowRules.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace window;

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

TEST(WindowRules, TitleFromExeName) {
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

TEST(WindowRules, ErrorBoxText) {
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

// Centred across the work area, a third of the spare height down; a dialog larger than the
// area starts above and left of it, as the system would place it.
TEST(WindowRules, PlaceDialog) {
    struct {
        TBounds Area;
        int Width, Height;
        TPoint Corner;
    } const Cases[] = {
        {{0, 0, 1000, 700}, 400, 301, {300, 133}},
        {{-1280, 24, 1280, 1000}, 600, 400, {-940, 224}},
        {{0, 0, 300, 200}, 400, 300, {-50, -33}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(PlaceDialog(C.Area, C.Width, C.Height), C.Corner)
            << C.Area.Left << "," << C.Area.Top;
}

TEST(WindowRules, FileTypes) {
    const struct {
        const char* Filter;
        std::vector<TFileType> Types;
    } Cases[] = {
        {"Архивы *.snf|*.snf", {{"Архивы *.snf", {"*.snf"}}}},
        {"Sounds|*.snf;*.SNF|All|*", {{"Sounds", {"*.snf", "*.SNF"}}, {"All", {"*"}}}},
        {"Dangling", {}},
        {"", {}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FileTypes(C.Filter), C.Types) << C.Filter;
}

TEST(WindowRules, MulDivRoundsHalfAwayFromZero) {
    struct {
        int Number, Numerator, Denominator, Result;
        const char* What;
    } const Cases[] = {
        {26, 16, 13, 32, "exact"},
        {1, 3, 2, 2, "half rounds up"},
        {417, 14, 13, 449, "below half rounds down"},
        {-1, 3, 2, -2, "negative half rounds down"},
        {5, 1, -2, -3, "negative denominator"},
        {2000000000, 3, 4, 1500000000, "no overflow in between"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(MulDiv(C.Number, C.Numerator, C.Denominator), C.Result) << C.What;
}

// The layout was made for a text 13 pixels high: drawn so, it stays; a taller text grows
// every measure by the ratio of the heights.
TEST(WindowRules, LayoutFollowsTheTextHeightDrawn) {
    const TBounds Button1{304, 24, 83, 65};
    struct {
        int Drawn;
        TBounds Bounds;
    } const Cases[] = {
        {13, {304, 24, 83, 65}},
        {26, {608, 48, 166, 130}},
        {16, {374, 30, 102, 80}},
        {12, {281, 22, 77, 60}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Scaled(Button1, C.Drawn), C.Bounds) << C.Drawn;
}

namespace {

// Applies steps "min=N", "max=N" or "pos=N" to a bar 100 pixels wide at 0..100, position 0;
// Positions notes the position after each step, Fills the fill after each step that changed it.
struct TBarRun {
    TBarRange Bar{0, 100, 0};
    std::vector<int> Positions;
    std::vector<int> Fills;
};

TBarRun ApplySteps(const char* Steps, int Width = 100) {
    TBarRun R;
    std::istringstream In(Steps);
    for (std::string Step; In >> Step;) {
        const int Value = std::stoi(Step.substr(Step.find('=') + 1));
        bool Changed = false;
        if (Step.rfind("min=", 0) == 0)
            Changed = R.Bar.SetMin(Value, Width);
        else if (Step.rfind("max=", 0) == 0)
            Changed = R.Bar.SetMax(Value, Width);
        else
            Changed = R.Bar.SetPosition(Value, Width);
        R.Positions.push_back(R.Bar.Position());
        if (Changed)
            R.Fills.push_back(R.Bar.FilledWidth(Width));
    }
    return R;
}

} // namespace

// The position always lies within the range: a new range pulls it in, a new position is
// clamped; a range whose ends meet or are reversed is an empty bar.
TEST(WindowRules, BarKeepsItsPositionInRange) {
    struct {
        const char* Steps;
        int Min, Max, Position;
        bool HasRange;
    } const Cases[] = {
        {"", 0, 100, 0, true},
        {"pos=40", 0, 100, 40, true},
        {"pos=101", 0, 100, 100, true},
        {"pos=-1", 0, 100, 0, true},
        {"max=10 pos=10 min=0 max=3", 0, 3, 3, true},
        {"max=3 pos=3 max=10", 0, 10, 3, true},
        {"pos=5 min=20", 20, 100, 20, true},
        {"pos=7 max=0", 0, 0, 0, false},
        {"max=0 pos=1", 0, 0, 0, false},
        {"pos=50 min=60 max=40", 60, 40, 60, false},
        {"max=2147483647 pos=2147483647 min=-2147483648", -2147483648, 2147483647, 2147483647,
         true},
    };
    for (const auto& C : Cases) {
        const TBarRun R = ApplySteps(C.Steps);
        EXPECT_EQ(R.Bar.Min(), C.Min) << C.Steps;
        EXPECT_EQ(R.Bar.Max(), C.Max) << C.Steps;
        EXPECT_EQ(R.Bar.Position(), C.Position) << C.Steps;
        EXPECT_EQ(R.Bar.HasRange(), C.HasRange) << C.Steps;
    }
}

// A run of many small entries must not cost a repaint each: a step says the bar changed only
// when its filled width did.
TEST(WindowRules, BarChangesOnlyWhenTheFillDoes) {
    struct {
        const char* Steps;
        std::vector<int> Fills;
    } const Cases[] = {
        {"max=1000 pos=5 pos=9 pos=10 pos=19 pos=20", {1, 2}}, // ten steps a pixel
        {"pos=40 pos=40", {40}},
        {"pos=100 max=0", {100, 0}}, // an empty range empties the bar
        {"pos=50 max=200", {50, 25}},
        {"max=65535 pos=65535 max=2147483647 pos=2147483647", {100, 0, 100}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ApplySteps(C.Steps).Fills, C.Fills) << C.Steps;
}
