/*
 * Flattens the control tree into a list of tab stops and steps through it to find the next one.
 * The list is built afresh on each call, so changed orders or stops count at once.
 */
#include "forms/TabOrder.h"

#include "forms/WinControl.h"

#include <algorithm>

namespace forms {

namespace {

void Collect(const TWinControl& Parent, std::vector<TWinControl*>& Out) {
    std::vector<TWinControl*> Children;
    for (int I = 0; I < Parent.ControlCount(); ++I)
        if (auto* Child = dynamic_cast<TWinControl*>(Parent.Controls(I)))
            Children.push_back(Child);
    std::stable_sort(Children.begin(), Children.end(),
                     [](auto* A, auto* B) { return A->TabOrder() < B->TabOrder(); });
    for (auto* Child : Children) {
        if (Child->TabStop() && Child->CanFocus())
            Out.push_back(Child);
        // Descends even when Child is no stop itself, so the controls inside a plain container are
        // still reached.
        Collect(*Child, Out);
    }
}

} // namespace

std::vector<TWinControl*> TabList(const TWinControl& Root) {
    std::vector<TWinControl*> List;
    Collect(Root, List);
    return List;
}

TWinControl* FindNextControl(const TWinControl& Root, const TWinControl* Current, bool GoForward) {
    auto List = TabList(Root);
    if (List.empty())
        return nullptr;
    if (!GoForward)
        std::reverse(List.begin(), List.end());
    auto It = std::find(List.begin(), List.end(), Current);
    // With stops A, B, C, going back from A searches C, B, A; the step past A wraps to C.
    if (It == List.end() || ++It == List.end())
        return List.front();
    return *It;
}

} // namespace forms
