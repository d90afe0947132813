// A form's window: a top-level window of the forms' own class, with the font and icon it owns,
// and the focus it gives back when it is activated again.
#pragma once

#include "forms/NativeForm.h"
#include "forms/win32/Win32Control.h"

namespace forms {

class TWin32Form : public TWin32Control<INativeForm> {
public:
    explicit TWin32Form(INativeFormListener& Listener);
    ~TWin32Form() override;

    // The form that decides its keys and focus moves; nullptr once the form is going.
    INativeFormListener* Listener() const { return FListener; }
    void ForgetListener() override { FListener = nullptr; }

    void SetWindowFlags(TBorderStyle Style, TBorderIcons Icons) override;
    void SetFrame(int Left, int Top, int ClientWidth, int ClientHeight) override;
    void SetColor(TColor Value) override;
    void SetFont(const TFont& Font, int PixelsPerInch) override;
    void SetIcon(const std::vector<unsigned char>& Png) override;
    int TextHeight() const override;
    void Show() override;
    void Activate() override {}
    void Close() override;
    bool Visible() const override;
    bool HoldsFocus(const INativeControl& Control) const override;

    // The font handed to every control inside, owned here.
    HFONT Font() const { return FFont; }
    TColor Color() const { return FColor; }
    TColor FontColor() const { return FFontColor; }

    // The control that had the focus when the form last lost the activation.
    HWND LastFocus = nullptr;

private:
    INativeFormListener* FListener;
    TBorderStyle FBorderStyle = bsSizeable;
    TColor FColor = clBtnFace;
    TColor FFontColor = clWindowText;
    HFONT FFont = nullptr;
    HICON FIcon = nullptr;
};

} // namespace forms
