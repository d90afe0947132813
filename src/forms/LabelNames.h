// Names the controls that show no text of their own (edit boxes, progress bars) after the label
// the layout places beside them, which is what a screen reader reads out when it reaches them.
// Without it Qt falls back on the caption of the group box they sit in; the Windows API finds
// the label by itself and ignores the name.
#pragma once

namespace forms {

class TForm;

// Looks for a label in the same parent just above the control (overlapping it across) or just
// to its left (overlapping it down), the nearest one if several. A name already given is kept.
void NameControlsAfterLabels(const TForm& Form);

} // namespace forms
