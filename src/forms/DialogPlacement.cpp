/*
 * A 400 by 200 dialog in a 1920 by 1040 area at 0, 0 opens at 760, 280.
 */
#include "forms/DialogPlacement.h"

namespace forms {

TPoint PlaceDialog(const TRect& WorkArea, const TSize& Outer) {
    return {WorkArea.Left + (WorkArea.Width - Outer.Width) / 2,
            WorkArea.Top + (WorkArea.Height - Outer.Height) / 3};
}

} // namespace forms
