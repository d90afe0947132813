#include "forms/Form.h"

#include "forms/Application.h"
#include "forms/FormReader.h"
#include "forms/LabelNames.h"
#include "forms/NativeFactory.h"
#include "forms/TabOrder.h"

namespace forms {

TForm::TForm() : TWinControl(NativeFactory().CreateForm(*this)) {
    ApplyWindowFlags();
    SetFont(FFont);
    SetColor(FColor);
}

TForm::~TForm() {
    // From here on the window's messages no longer reach this form.
    Window().ForgetListener();
    // The components go while the window they sit in is still there.
    DestroyComponents();
}

INativeForm& TForm::Window() const {
    return static_cast<INativeForm&>(Native());
}

void TForm::SetClientWidth(int Value) {
    FClientWidth = Value;
    ApplyBounds();
}

void TForm::SetClientHeight(int Value) {
    FClientHeight = Value;
    ApplyBounds();
}

void TForm::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    ApplyWindowFlags();
    ApplyBounds();
}

void TForm::SetBorderIcons(TBorderIcons Value) {
    FBorderIcons = Value;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    Window().SetWindowFlags(FBorderStyle, FBorderIcons);
}

void TForm::SetColor(TColor Value) {
    FColor = Value;
    Window().SetColor(Value);
}

void TForm::SetFont(const TFont& Value) {
    FFont = Value;
    Window().SetFont(FFont, FPixelsPerInch);
}

// A layout names its font before its resolution; the font follows once that is known.
void TForm::SetPixelsPerInch(int Value) {
    if (Value == FPixelsPerInch)
        return;
    FPixelsPerInch = Value;
    Window().SetFont(FFont, FPixelsPerInch);
}

void TForm::SetIcon(std::vector<unsigned char> Value) {
    FIcon = std::move(Value);
    Window().SetIcon(FIcon);
}

int TForm::CurrentTextHeight() const {
    return Window().TextHeight();
}

// Assistive technology meets the form when it shows; its controls are named by then. The
// first tab stop gets the focus unless a control already has it.
void TForm::Show() {
    NameControlsAfterLabels(*this);
    Window().Show();
    if (!ActiveControl())
        if (TWinControl* First = FindNextControl(*this, nullptr, true))
            First->SetFocus();
    Window().Activate();
}

void TForm::Close() {
    Window().Close();
}

bool TForm::Visible() const {
    return Window().Visible();
}

TWinControl* TForm::ActiveControl() const {
    for (int I = 0; I < ComponentCount(); ++I)
        if (auto* Control = dynamic_cast<TWinControl*>(Components(I)))
            if (Window().HoldsFocus(Control->Native()))
                return Control;
    return nullptr;
}

INativeControl* TForm::FirstTabStop() {
    TWinControl* First = FindNextControl(*this, nullptr, true);
    return First ? &First->Native() : nullptr;
}

INativeControl* TForm::NextTabStop(bool Forward) {
    TWinControl* Next = FindNextControl(*this, ActiveControl(), Forward);
    return Next ? &Next->Native() : nullptr;
}

// Closing the main form ends the program's event loop.
void TForm::NativeClosed() {
    if (Application->MainForm() == this)
        Application->Terminate();
}

void TForm::ApplyBounds() {
    Window().SetFrame(Left(), Top(), FClientWidth, FClientHeight);
}

void TForm::ApplyCaption() {
    Window().SetText(Caption());
}

TNotifyEvent TForm::FindMethod(std::string_view Name) const {
    auto It = FMethods.find(Name);
    return It == FMethods.end() ? TNotifyEvent() : It->second;
}

bool TForm::BindField(std::string_view Name, TComponent& Component) {
    auto It = FFields.find(Name);
    return It != FFields.end() && It->second.Bind(Component);
}

std::vector<std::string> TForm::UnboundFields() const {
    std::vector<std::string> Names;
    for (const auto& [Name, Field] : FFields)
        if (!Field.Bound())
            Names.push_back(Name);
    return Names;
}

void TForm::ReadLayout(std::string_view SourceName, std::string_view Text) {
    ReadForm(*this, SourceName, Text);
}

} // namespace forms
