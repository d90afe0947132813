// The order in which Tab visits the controls of a form: depth first, each parent's controls
// sorted by TabOrder (ties keep the order they were made in).
#pragma once

#include <vector>

namespace forms {

class TWinControl;

// Every control under Root that Tab stops at, in visiting order.
std::vector<TWinControl*> TabList(const TWinControl& Root);

// The tab stop after (GoForward) or before Current, wrapping around; nullptr when there is none.
// A Current that is no tab stop itself starts from the first or last one.
TWinControl* FindNextControl(const TWinControl& Root, const TWinControl* Current, bool GoForward);

} // namespace forms
