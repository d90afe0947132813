/*
 * Holds the tables and small helpers that each system's window tests loop over. Tab stops are
 * derived from the expected layout and the keyboard table, so a layout change reaches the tests
 * without a second list to edit. The namespace-scope tables are built at program start in the
 * order written, so a table that uses another constant must stay below it. The paint scenarios are
 * built on first call instead.
 */
#include "window/shared/WindowScenarios.h"

#include "support/TestFiles.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace snftest {

bool TakesKeyboard(std::string_view ClassName) {
    static const std::pair<std::string_view, bool> Classes[] = {
        {"TButton", true}, {"TEdit", true},         {"TGroupBox", false},
        {"TLabel", false}, {"TProgressBar", false},
    };
    for (const auto& [Name, Takes] : Classes)
        if (Name == ClassName)
            return Takes;
    throw std::runtime_error("no keyboard rule for " + std::string(ClassName));
}

// With no tab stops the parent check never runs and the result is empty, so calling front() inside
// that loop is safe.
std::vector<std::string> TabCycle() {
    std::vector<const TExpectedControl*> Stops;
    for (const auto& Control : ExpectedForm1().Controls)
        if (TakesKeyboard(Control.ClassName))
            Stops.push_back(&Control);
    // Tab order counts within one parent; the order across parents is not needed yet.
    for (const auto* Stop : Stops)
        if (Stop->Parent != Stops.front()->Parent)
            throw std::runtime_error("tab stops in more than one parent");
    // Controls with equal TabOrder keep their layout order.
    std::stable_sort(Stops.begin(), Stops.end(),
                     [](const auto* A, const auto* B) { return A->TabOrder < B->TabOrder; });
    std::vector<std::string> Names;
    for (const auto* Stop : Stops)
        Names.push_back(Stop->Name);
    return Names;
}

const std::vector<TKeyScenario> KeyScenarios = {
    {"Enter on the button", "Button1", TKey::Enter, 1},
    {"keypad Enter on the button", "Button1", TKey::KeypadEnter, 1},
    {"Space on the button", "Button1", TKey::Space, 1},
    {"Escape on the button", "Button1", TKey::Escape, 0},
    {"Enter in the edit box", "Edit1", TKey::Enter, 0},
    {"keypad Enter in the edit box", "Edit1", TKey::KeypadEnter, 0},
    {"Escape in the edit box", "Edit1", TKey::Escape, 0},
};

const std::string DialogTitle = "Выбор файла...";
const std::string DialogShownFilter = "Архивы *.snf";

// Integer division truncates toward zero: an area 300 wide at 0 with a dialog 400 wide gives -50.
int DialogLeft(int AreaLeft, int AreaWidth, int Width) {
    return AreaLeft + (AreaWidth - Width) / 2;
}

// For a 700 high area at 0 and a 301 high dialog, 399 / 3 puts the top at 133.
int DialogTop(int AreaTop, int AreaHeight, int Height) {
    return AreaTop + (AreaHeight - Height) / 3;
}

std::string CannotOpenText(const std::string& Path) {
    return "Cannot open file " + Path + ".";
}

const std::vector<std::string> ThreeEntries = {"a", "bb", "ccc"};

// A row has a paint with 0 files only if the new range alone changes the fill. Position 10 of 10
// becomes 3 of 3, still full, and an empty bar stays empty. Position 1 of 10 becomes 1 of 3, which
// paints at once; writing entry 1 then leaves the fill as it is, so the next paint is at entry 2.
const std::vector<TPaintScenario>& PaintScenarios() {
    static const std::vector<TPaintScenario> Scenarios = {
        {"after a finished run of 10: full until entry 1",
         PackedArchive(std::vector<std::string>(10, "x")),
         {{1, 3, 1}, {2, 3, 2}, {3, 3, 3}}},
        {"after 1 of 10 and a failure: 1 of 3 at once",
         ArchiveBytes(OneThenPastTheEnd(10), std::string(3, 'x')),
         {{1, 3, 0}, {2, 3, 2}, {3, 3, 3}}},
        {"after no entries: empty until entry 1",
         std::string(2, '\0'),
         {{1, 3, 1}, {2, 3, 2}, {3, 3, 3}}},
    };
    return Scenarios;
}

// Lengths are given explicitly because a "\0" literal would convert to an empty string.
const std::vector<TNoEntriesScenario> NoEntriesScenarios = {
    {"count of 0", std::string(2, '\0')},
    {"empty file", std::string()},
    {"one byte of count", std::string(1, '\0')},
};

const std::string ProbeImage = "probe.png";
// Reads ProbeImage during start-up, so it must follow it; OpenScenarios copies this name in turn.
const std::string MarkupName = "<b>bold</b><img src=" + ProbeImage + ">.snf";

const std::vector<TOpenScenario> OpenScenarios = {
    {"one archive", {"a.snf"}, {"a.snf"}, {}, "a.snf"},
    {"two archives, the first missing", {"gone.snf", "b.snf"}, {"b.snf"}, {"gone.snf"}, "b.snf"},
    {"two archives, both unpacked", {"a.snf", "b.snf"}, {"a.snf", "b.snf"}, {}, "b.snf"},
    // The box shows the name's characters as they are: no bold, no picture loaded.
    {"a name holding markup, then an archive",
     {MarkupName, "a.snf"},
     {"a.snf"},
     {MarkupName},
     "a.snf"},
#ifndef _WIN32
    // A POSIX name is bytes; Windows names are UTF-16 and hold no such name.
    {"a name that is not UTF-8", {"bad\xff.snf"}, {"bad\xff.snf"}, {}, "bad\xff.snf"},
#endif
};

const std::vector<TRefusedDrop> RefusedDrops = {
    {"a folder", TDropKind::Folder},
    {"text", TDropKind::Text},
    {"a remote URL", TDropKind::RemoteUrl},
    {"a file together with a folder", TDropKind::FileAndFolder},
};

// Count must be at least 2, since the first two offsets are written unchecked. With Count 10,
// entry 1 spans Head to Head + 1 and entry 2 would end at Head + 99, far beyond the 3 data bytes
// the paint scenario supplies.
std::vector<std::int32_t> OneThenPastTheEnd(int Count) {
    const std::int32_t Head = HeadSize(static_cast<std::size_t>(Count));
    std::vector<std::int32_t> Offsets(static_cast<std::size_t>(Count), Head + 99);
    Offsets[0] = Head;
    Offsets[1] = Head + 1;
    return Offsets;
}

} // namespace snftest
