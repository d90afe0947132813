// A form's window as a TFormWidget: frame, font, colours and icon from the layout.
#pragma once

#include "forms/NativeForm.h"
#include "forms/qt/QtControl.h"

namespace forms {

class TQtForm : public TQtControl<INativeForm> {
public:
    explicit TQtForm(INativeFormListener& Listener);

    void ForgetListener() override;
    void SetText(const std::string& Text) override;
    void SetWindowFlags(TBorderStyle Style, TBorderIcons Icons) override;
    void SetFrame(int Left, int Top, int ClientWidth, int ClientHeight) override;
    void SetColor(TColor Value) override;
    // The height's sign is dropped and the size brought to 96 per inch: -15 at 120 becomes 15 * 96
    // / 120 = 12 pixels.
    void SetFont(const TFont& Font, int PixelsPerInch) override;
    void SetIcon(const std::vector<unsigned char>& Png) override;
    int TextHeight() const override;
    void Show() override;
    void Activate() override;
    void Close() override;
    bool Visible() const override;
    bool HoldsFocus(const INativeControl& Control) const override;

private:
    // Set by SetWindowFlags and read by SetFrame to choose between a resizable and a fixed size,
    // so the flags must come first.
    TBorderStyle FBorderStyle = bsSizeable;
};

} // namespace forms
