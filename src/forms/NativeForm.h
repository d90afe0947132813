// The native side of a form: a top-level window, its frame, font and colours, and the keys and
// focus moves that the form decides through its listener.
#pragma once

#include "forms/Font.h"
#include "forms/NativeControl.h"
#include "forms/Types.h"

#include <vector>

namespace forms {

class INativeFormListener {
public:
    // The first tab stop, where the focus goes when the form has none; nullptr for none.
    virtual INativeControl* FirstTabStop() = 0;
    // The tab stop that Tab (Forward) or Shift+Tab moves the focus to; nullptr for none.
    virtual INativeControl* NextTabStop(bool Forward) = 0;
    // The window was closed (the user's close box, or Close).
    virtual void NativeClosed() = 0;

protected:
    ~INativeFormListener() = default;
};

class INativeForm : public INativeControl {
public:
    // Stops calling the listener; the form calls it as it starts going.
    virtual void ForgetListener() = 0;

    virtual void SetWindowFlags(TBorderStyle Style, TBorderIcons Icons) = 0;
    // Left and Top place the outer corner, frame included; the client size is what the
    // controls get. A frame that is not sizeable keeps that size.
    virtual void SetFrame(int Left, int Top, int ClientWidth, int ClientHeight) = 0;
    virtual void SetColor(TColor Value) = 0;
    // Height is the layout's, given at PixelsPerInch.
    virtual void SetFont(const TFont& Font, int PixelsPerInch) = 0;
    // PNG bytes; empty leaves the toolkit's default.
    virtual void SetIcon(const std::vector<unsigned char>& Png) = 0;
    // The text height of the form's font as it is drawn here.
    virtual int TextHeight() const = 0;

    // Shows the window; Activate then brings it to the front with the keyboard.
    virtual void Show() = 0;
    virtual void Activate() = 0;
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
    // Whether Control is the one inside this window that has (or last had) the focus.
    virtual bool HoldsFocus(const INativeControl& Control) const = 0;
};

} // namespace forms
