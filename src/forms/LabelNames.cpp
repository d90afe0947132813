/*
 * Goes through a form's edit boxes and progress bars and, for each, searches all the form's
 * components for the closest suitable label, whose caption becomes the widget's accessible name.
 * Positions are compared as they stand at the call, so the layout should be final by then.
 */
#include "forms/LabelNames.h"

#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/NativeControl.h"
#include "forms/ProgressBar.h"

#include <limits>
#include <optional>

namespace forms {

namespace {

// Edges that only touch do not overlap: 10 to 30 and 30 to 50 give false.
bool Overlap(int Start1, int Length1, int Start2, int Length2) {
    return Start1 < Start2 + Length2 && Start2 < Start1 + Length1;
}

// How far the label is from the control, when it stands above it or to its left.
std::optional<int> GapBefore(const TLabel& Label, const TControl& Control) {
    const int Bottom = Label.Top() + Label.Height(), Right = Label.Left() + Label.Width();
    // A label ending at 23 above a control at 26 has a gap of 3.
    if (Bottom <= Control.Top() &&
        Overlap(Label.Left(), Label.Width(), Control.Left(), Control.Width()))
        return Control.Top() - Bottom;
    if (Right <= Control.Left() &&
        Overlap(Label.Top(), Label.Height(), Control.Top(), Control.Height()))
        return Control.Left() - Right;
    return std::nullopt;
}

const TLabel* LabelOf(const TForm& Form, const TControl& Control) {
    const TLabel* Nearest = nullptr;
    int NearestGap = std::numeric_limits<int>::max();
    for (int I = 0; I < Form.ComponentCount(); ++I) {
        const auto* Label = dynamic_cast<const TLabel*>(Form.Components(I));
        // Coordinates are relative to the parent, so labels elsewhere cannot be compared.
        if (!Label || Label->Parent() != Control.Parent())
            continue;
        // On equal gaps the earlier component wins.
        if (const auto Gap = GapBefore(*Label, Control); Gap && *Gap < NearestGap) {
            Nearest = Label;
            NearestGap = *Gap;
        }
    }
    return Nearest;
}

} // namespace

void NameControlsAfterLabels(const TForm& Form) {
    for (int I = 0; I < Form.ComponentCount(); ++I) {
        const auto* Control = dynamic_cast<const TControl*>(Form.Components(I));
        // Control is null for a component that is not a control; both casts then give null and it
        // is skipped.
        if (!dynamic_cast<const TEdit*>(Control) && !dynamic_cast<const TProgressBar*>(Control))
            continue;
        if (const TLabel* Label = LabelOf(Form, *Control))
            Control->Native().SetAccessibleName(Label->Caption());
    }
}

} // namespace forms
