// Where the layer's modal dialogs open: centred from left to right on the monitor, the top a
// third of the way down the height the monitor has to spare.
#pragma once

#include "forms/Types.h"

namespace forms {

// The outer top-left corner for a dialog of outer size Outer on a monitor whose work area
// (the screen less task bars and panels) is WorkArea.
TPoint PlaceDialog(const TRect& WorkArea, const TSize& Outer);

} // namespace forms
