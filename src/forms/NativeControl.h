// The narrow interface between a control and the toolkit's widget behind it. The layer's
// classes hold all behaviour; a backend implements this for each kind of control with its
// own widgets, and nothing more. Every call is made by the control that owns the widget.
#pragma once

#include <string>

namespace forms {

class INativeControl {
public:
    virtual ~INativeControl() = default;

    // Moves the widget into Parent's widget (nullptr: out of any) and shows it there.
    virtual void SetParent(INativeControl* Parent) = 0;
    // Place and size in the parent's client area.
    virtual void SetBounds(int Left, int Top, int Width, int Height) = 0;
    virtual void SetText(const std::string& Text) = 0;
    // The component's name, so that tools and tests can find the widget.
    virtual void SetName(const std::string& Name) = 0;
    // A screen reader's name for a control with no text of its own; a name already given
    // stays. Backends whose system finds it by itself ignore it.
    virtual void SetAccessibleName(const std::string& Name) = 0;

    // Whether Tab stops here; a widget that can never take the focus ignores it.
    virtual void SetTabStop(bool Value) = 0;
    virtual bool CanFocus() const = 0;
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
};

} // namespace forms
