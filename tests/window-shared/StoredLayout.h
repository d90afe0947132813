// Form1's stored layout as the window tests of both systems expect to see it: each control's
// place, caption and tab order, read from Unit1.form itself, so that a changed layout is
// checked as changed everywhere without touching a test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snftest {

struct TStoredControl {
    std::string Name;
    std::string ClassName;
    std::string Parent;
    int Left = 0, Top = 0, Width = 0, Height = 0; // in the parent's client area
    std::string Caption;                          // empty where the layout gives none
    int TabOrder = -1;                            // -1 where the layout gives none
};

struct TStoredForm {
    std::string Name;
    int Left = 0, Top = 0; // the outer corner on the screen
    int ClientWidth = 0, ClientHeight = 0;
    // Every component with a place, in the layout's order (a parent before its children).
    std::vector<TStoredControl> Controls;
};

// Read once from the layout the program embeds.
const TStoredForm& Form1Layout();
const TStoredControl& StoredControl(std::string_view Name);

} // namespace snftest
