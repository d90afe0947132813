// A top-level window built from a stored layout, with its handlers and fields bound by name.
#pragma once

#include "forms/Font.h"
#include "forms/NativeForm.h"
#include "forms/Types.h"
#include "forms/WinControl.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class TForm : public TWinControl, private INativeFormListener {
public:
    TForm();
    ~TForm() override;

    std::string_view ClassName() const override { return "TForm"; }

    // Left and Top place the window's outer corner on the screen, frame included; the client
    // size is what the controls get.
    int ClientWidth() const { return FClientWidth; }
    void SetClientWidth(int Value);
    int ClientHeight() const { return FClientHeight; }
    void SetClientHeight(int Value);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value);
    // The window's icon as PNG bytes; empty leaves the toolkit's default.
    const std::vector<unsigned char>& Icon() const { return FIcon; }
    void SetIcon(std::vector<unsigned char> Value);

    // The screen resolution and the font's text height the layout was made with; the font's
    // height is given at that resolution.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value);
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }
    // The text height of the form's font as it is drawn here.
    int CurrentTextHeight() const;

    void Show();
    void Close();
    bool Visible() const;

    // The control that has the focus inside this form, if any.
    TWinControl* ActiveControl() const;

    // What the stored layout refers to by name: handlers for events, fields for components.
    TNotifyEvent FindMethod(std::string_view Name) const;
    bool HasField(std::string_view Name) const { return FFields.count(std::string(Name)) != 0; }
    // Points the field Name at Component; false if the component is of another class.
    bool BindField(std::string_view Name, TComponent& Component);
    // The fields no component was bound to.
    std::vector<std::string> UnboundFields() const;

protected:
    // Derived forms publish their component fields and handlers before reading their layout.
    template <class T> void Publish(const std::string& Name, T*& Field) {
        Field = nullptr;
        FFields[Name] = {[&Field](TComponent& Component) {
                             Field = dynamic_cast<T*>(&Component);
                             return Field != nullptr;
                         },
                         [&Field] { return Field != nullptr; }};
    }
    template <class F> void Publish(const std::string& Name, void (F::*Method)(TObject*)) {
        FMethods[Name] = [this, Method](TObject* Sender) {
            (static_cast<F*>(this)->*Method)(Sender);
        };
    }

    // Builds the form from its stored layout (SourceName names it in errors), then fits the
    // layout to the font as drawn here. Throws EFormError on anything it does not know.
    void ReadLayout(std::string_view SourceName, std::string_view Text);

    void ApplyBounds() override;
    void ApplyCaption() override;

private:
    INativeForm& Window() const;
    void ApplyWindowFlags();
    INativeControl* FirstTabStop() override;
    INativeControl* NextTabStop(bool Forward) override;
    void NativeClosed() override;

    struct TField {
        std::function<bool(TComponent&)> Bind;
        std::function<bool()> Bound;
    };
    std::map<std::string, TField, std::less<>> FFields;
    std::map<std::string, TNotifyEvent, std::less<>> FMethods;

    int FClientWidth = 0;
    int FClientHeight = 0;
    TBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    TColor FColor = clBtnFace;
    TFont FFont;
    std::vector<unsigned char> FIcon;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
};

} // namespace forms
