// Form1 as the window tests of both systems expect to see it: the window's place, size and
// caption, and each control's place, caption and tab order, written out here as numbers. The
// program's own table is not read, so that a wrong number there cannot move the expectation
// along with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snftest {

struct TExpectedControl {
    std::string Name;
    std::string ClassName; // TGroupBox, TLabel, TEdit, TButton or TProgressBar
    std::string Parent;
    int Left = 0, Top = 0, Width = 0, Height = 0; // in the parent's client area
    std::string Caption;                          // empty where the control shows none
    int TabOrder = -1;                            // -1 where it has none
};

struct TExpectedForm {
    std::string Name;
    std::string Caption;
    int Left = 0, Top = 0; // the outer corner on the screen
    int ClientWidth = 0, ClientHeight = 0;
    // Every control, a parent before its children.
    std::vector<TExpectedControl> Controls;
};

const TExpectedForm& ExpectedForm1();
const TExpectedControl& ExpectedControl(std::string_view Name);

} // namespace snftest
