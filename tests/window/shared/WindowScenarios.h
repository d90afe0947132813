// The cases the window tests of both systems run, written once: which controls take the
// keyboard and in what order, what each key does where the focus is, and what the file dialog
// and the error box show. Each system's test drives its own toolkit through these rows; where
// the systems differ, the row says so.
#pragma once

#include "window/shared/ExpectedLayout.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace snftest {

// Whether a control of the class is a tab stop; a class the table does not know is an error,
// so that a new kind of control in the layout gets a decision here.
bool TakesKeyboard(std::string_view ClassName);

// The controls Tab visits, in order, starting with the one focused when the window opens.
std::vector<std::string> TabCycle();

enum class TKey { Enter, KeypadEnter, Space, Escape };

struct TKeyScenario {
    const char* Name;
    const char* FocusOn; // the control that has the keyboard when the key comes
    TKey Key;
    int Clicks; // how many times Button1's handler runs
};
// After each key the window is still shown and the focus has not moved.
extern const std::vector<TKeyScenario> KeyScenarios;

// What the file dialog shows: its title and the file-type list's entry as the user reads it.
extern const std::string DialogTitle;
extern const std::string DialogShownFilter;
// Centred left to right, its top a third of the way down the spare height of the work area,
// within the system's allowance: the Qt offscreen platform makes up the frame around the
// dialog, so its corner can be a pixel off; the Windows system places the frame itself.
int DialogLeft(int AreaLeft, int AreaWidth, int Width);
int DialogTop(int AreaTop, int AreaHeight, int Height);
#ifdef _WIN32
constexpr int DialogPlacementSlack = 0;
#else
constexpr int DialogPlacementSlack = 1;
#endif

// The error box's text for an archive that does not open.
std::string CannotOpenText(const std::string& Path);

// The entries of the archive whose run the paint scenarios watch.
extern const std::vector<std::string> ThreeEntries;

// What the bar showed at one of its paints, and how many entry files were on disk then.
struct TPaint {
    int Position;
    int Max;
    std::size_t FilesOnDisk;
    bool operator==(const TPaint&) const = default;
};

// The bar keeps the last run's position, pulled into the new range, until the first entry of
// the next run is written; each entry then shows at once, before the run returns (no event
// loop runs meanwhile). Before is unpacked first (its run may fail); Paints are the bar's
// paints while ThreeEntries then unpack.
struct TPaintScenario {
    const char* Name;
    std::string Before;
    std::vector<TPaint> Paints;
};
const std::vector<TPaintScenario>& PaintScenarios();

// Archives with no entries: the run makes the folder, writes nothing and empties the bar.
struct TNoEntriesScenario {
    const char* Name;
    std::string Bytes;
};
extern const std::vector<TNoEntriesScenario> NoEntriesScenarios;

// Archives handed to the window all at once, as arguments or in one drop: each is unpacked in
// turn as if it had been chosen in the file dialog, a failure in the error box (OK goes on to the
// next), and the window stays, ready for the button. Names are made in the test's folder (an
// ".snf" name that Made leaves out does not exist) and given as full paths; a made archive holds
// ThreeEntries.
struct TOpenScenario {
    const char* Name;
    std::vector<std::string> Given;
    std::vector<std::string> Made;
    // The error boxes shown, in order, as the name whose CannotOpenText each shows.
    std::vector<std::string> Boxes;
    // Edit1 ends showing this one's full path; its folder, like every made archive's, then
    // holds ThreeEntries.
    std::string Shown;
};
extern const std::vector<TOpenScenario> OpenScenarios;
// A name that reads as markup where text may be rich: bold, and a picture from the working
// folder, which a box that took the name for markup would open.
extern const std::string ProbeImage;
extern const std::string MarkupName;

// What a drop may hold that the window refuses: nothing of it is unpacked, and where the
// toolkit asks the window before the drop (Qt), the cursor says no. Each system's test builds
// the drop its toolkit would deliver; a kind the system cannot deliver (Windows hands a window
// dropped files only) is left out there.
enum class TDropKind { Folder, Text, RemoteUrl, FileAndFolder };
struct TRefusedDrop {
    const char* Name;
    TDropKind Kind;
};
extern const std::vector<TRefusedDrop> RefusedDrops;

// Offsets of an archive of Count entries whose first entry is one byte and whose second runs
// 98 bytes past an end 3 bytes after the head: the run fails reading entry 2.
std::vector<std::int32_t> OneThenPastTheEnd(int Count);

} // namespace snftest
