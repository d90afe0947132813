// What every control has: a parent, a place and size in the parent's client area, a caption.
// The widget behind it belongs to the backend and is reached through INativeControl only.
#pragma once

#include "forms/Component.h"

#include <memory>
#include <string>

namespace forms {

class INativeControl;
class TWinControl;

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* Value);

    int Left() const { return FLeft; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    int Top() const { return FTop; }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string Value);

    // The widget carries the name too, so that tools and tests can find it.
    void SetName(std::string Value) override;

    // The backend's widget; only the backend and its tests look inside.
    INativeControl& Native() const { return *FNative; }

protected:
    explicit TControl(std::unique_ptr<INativeControl> Native);

    // Pushes the stored bounds and caption to the widget.
    virtual void ApplyBounds();
    virtual void ApplyCaption();

private:
    friend class TWinControl; // forgets a parent that goes first
    void Unlink();
    // Moves the widget into the new parent's widget (or out of any) and shows it there.
    void ApplyParent();

    std::unique_ptr<INativeControl> FNative;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::string FCaption;
};

} // namespace forms
