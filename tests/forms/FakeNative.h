// A backend with no toolkit for the shared layer's tests: each widget keeps what it was told,
// the application shows nothing and answers what the test scripts. It installs itself when
// the test program starts.
#pragma once

#include "forms/NativeApplication.h"
#include "forms/NativeButton.h"
#include "forms/NativeControl.h"
#include "forms/NativeEdit.h"
#include "forms/NativeForm.h"
#include "forms/NativeLabel.h"
#include "forms/NativeProgressBar.h"

#include <optional>
#include <string>
#include <vector>

namespace fake {

// What every fake widget records.
class TWidget {
public:
    virtual ~TWidget();
    TWidget* Parent = nullptr;
    forms::TRect Bounds;
    std::string Text;
    std::string AccessibleName;
    bool TabStop = false;
    bool Focusable = true;
};

// The widget that has the focus, of all fake widgets.
TWidget*& Focus();
TWidget& WidgetOf(const forms::INativeControl& Control);

template <class Interface> class TControl : public Interface, public TWidget {
public:
    void SetParent(forms::INativeControl* P) override { Parent = P ? &WidgetOf(*P) : nullptr; }
    void SetBounds(int L, int T, int W, int H) override { Bounds = {L, T, W, H}; }
    void SetText(const std::string& Value) override { Text = Value; }
    void SetName(const std::string&) override {}
    void SetAccessibleName(const std::string& Name) override {
        if (AccessibleName.empty())
            AccessibleName = Name;
    }
    void SetTabStop(bool Value) override { TabStop = Value; }
    bool CanFocus() const override { return Focusable; }
    bool Focused() const override { return Focus() == this; }
    void SetFocus() override { Focus() = this; }
};

class TButton : public TControl<forms::INativeButton> {
public:
    explicit TButton(forms::INativeButtonListener& Listener) : FListener(Listener) {}
    // A user's click.
    void Press() { FListener.NativeClick(); }

private:
    forms::INativeButtonListener& FListener;
};

class TEdit : public TControl<forms::INativeEdit> {
public:
    std::string Text() const override { return TWidget::Text; }
    bool ReadOnly() const override { return FReadOnly; }
    void SetReadOnly(bool Value) override { FReadOnly = Value; }
    void SetBorderStyle(forms::TBorderStyle) override {}
    void SetColor(forms::TColor) override {}

private:
    bool FReadOnly = false;
};

// Text is 6 pixels a character, as high as the form's text.
class TLabel : public TControl<forms::INativeLabel> {
public:
    TLabel() { Focusable = false; }
    forms::TSize MeasureText(const std::string& Text) const override;
};

class TGroupBox : public TControl<forms::INativeControl> {
public:
    TGroupBox() { Focusable = false; }
};

class TProgressBar : public TControl<forms::INativeProgressBar> {
public:
    TProgressBar() { Focusable = false; }
    void SetSmooth(bool) override {}
    void SetValues(int, int, int) override {}
    void PaintFill(int Fill) override { Paints.push_back(Fill); }
    void PositionChanged(int Position) override { Heard.push_back(Position); }

    std::vector<int> Paints; // the fill of each paint
    std::vector<int> Heard;  // what assistive clients were told
};

// The text height is the font's pixel height at 96 per inch, plus 2 for the line's leading.
class TForm : public TControl<forms::INativeForm> {
public:
    explicit TForm(forms::INativeFormListener& Listener) : FListener(&Listener) {}
    void ForgetListener() override { FListener = nullptr; }
    void SetWindowFlags(forms::TBorderStyle, forms::TBorderIcons) override {}
    void SetFrame(int L, int T, int W, int H) override { Bounds = {L, T, W, H}; }
    void SetColor(forms::TColor) override {}
    void SetFont(const forms::TFont& Font, int PixelsPerInch) override;
    void SetIcon(const std::vector<unsigned char>&) override {}
    int TextHeight() const override { return FTextHeight; }
    void Show() override { Shown = true; }
    void Activate() override {}
    void Close() override;
    bool Visible() const override { return Shown; }
    bool HoldsFocus(const forms::INativeControl& Control) const override {
        return Focus() == &WidgetOf(Control);
    }

    bool Shown = false;
    int FontPixelsPerInch = 0;

private:
    forms::INativeFormListener* FListener;
    int FTextHeight = 0;
};

class TApplication : public forms::INativeApplication {
public:
    void Initialize() override {}
    void Run() override {}
    void ProcessMessages() override {}
    void Quit() override {}
    void ShowErrorBox(forms::INativeForm* Owner, const std::string& Title,
                      const std::string& Text) override;
    std::optional<std::string> ShowOpenDialog(forms::INativeForm* Owner,
                                              const forms::TOpenDialogOptions& Options) override;
};

// What the fake application's modal windows were last asked to show, and the dialog's answer.
struct TModalLog {
    forms::INativeForm* Owner = nullptr;
    std::string BoxTitle;
    std::string BoxText;
    forms::TOpenDialogOptions DialogOptions;
    std::optional<std::string> DialogAnswer;
};
TModalLog& Modals();

} // namespace fake
