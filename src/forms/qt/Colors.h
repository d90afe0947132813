// Turns the layer's system colours into the desktop palette's colours.
#pragma once

#include "forms/Types.h"

#include <QPalette>

namespace forms {

QPalette::ColorRole RoleOf(TColor Color);

} // namespace forms
