// Form1's stored layout as data: the window, its five controls and the file dialog's texts. Both
// systems build their window from this one table, in its order (tab order); a misplaced entry
// fails to compile.
#pragma once

#include <array>
#include <string_view>

namespace window {

enum class TKind { GroupBox, Label, Edit, Button, ProgressBar };

// System colours: each system maps them to the desktop's own palette.
enum class TColor { BtnFace, Window, WindowText };

struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TBounds&) const = default;
};

struct TControlLayout {
    std::string_view Name = {};
    TKind Kind = {};
    std::string_view Parent = {}; // the form's name for a control of the window itself
    TBounds Bounds = {};          // in the parent's client area, at the layout's text height
    std::string_view Caption = {};
    // Edit: no border, read-only, its colour. ProgressBar: range, position, continuous.
    bool Frameless = false, ReadOnly = false;
    TColor Color = TColor::BtnFace;
    int Min = 0, Max = 0, Position = 0;
    bool Smooth = false;
};

struct TFormLayout {
    std::string_view Name;
    int Left, Top; // the outer corner on the screen, frame included
    int ClientWidth, ClientHeight;
    bool Sizeable;                 // false: a single fixed border
    bool MinimizeBox, MaximizeBox; // the system menu and close box are always there
    TColor Color;
    std::string_view Caption; // whole in a title bar of the window's width: 40 characters at most
    std::string_view FontName;
    int FontHeight;    // negative: the character height in pixels at PixelsPerInch
    int PixelsPerInch; // the screen the layout was made on
    int TextHeight;    // the font's text height there; controls scale by the height drawn here
    // In tab order, depth first: a parent before its children, labels (no tab stop) last.
    std::array<TControlLayout, 5> Controls;
    // OpenDialog1's texts, set before each use; the filter is "description|mask;mask|...".
    std::string_view DialogTitle, DialogFilter;
};

// The texts are UTF-8 on both systems (Windows through the wide API), whatever the code page.
static_assert(sizeof("Ж") == 3, "string literals must be compiled as UTF-8");

// clang-format off
inline constexpr TFormLayout Form1Layout{
    .Name = "Form1", .Left = 203, .Top = 195, .ClientWidth = 417, .ClientHeight = 123,
    .Sizeable = false, .MinimizeBox = true, .MaximizeBox = false, .Color = TColor::BtnFace,
    .Caption = "snf-unpack by the snf-unpack maintainers",
    .FontName = "MS Sans Serif", .FontHeight = -11, .PixelsPerInch = 96, .TextHeight = 13,
    .Controls = {{
        {.Name = "GroupBox1", .Kind = TKind::GroupBox, .Parent = "Form1", .Bounds = {0, 0, 417, 121},
         .Caption = "Snf  unpack"},
        {.Name = "Button1", .Kind = TKind::Button, .Parent = "GroupBox1", .Bounds = {304, 24, 83, 65},
         .Caption = "Unpack..."},
        {.Name = "Edit1", .Kind = TKind::Edit, .Parent = "GroupBox1", .Bounds = {32, 48, 257, 21},
         .Frameless = true, .ReadOnly = true, .Color = TColor::Window},
        {.Name = "ProgressBar1", .Kind = TKind::ProgressBar, .Parent = "GroupBox1",
         .Bounds = {32, 80, 257, 9}, .Min = 0, .Max = 100, .Position = 0, .Smooth = true},
        {.Name = "Label1", .Kind = TKind::Label, .Parent = "GroupBox1", .Bounds = {128, 24, 73, 13},
         .Caption = "Unpacking Info"},
    }},
    .DialogTitle = "Выбор файла...",
    .DialogFilter = "Архивы *.snf|*.snf",
};
// clang-format on

// The index in Form1Layout.Controls of the control named Name, or the number of controls.
constexpr std::size_t IndexOf(std::string_view Name) {
    std::size_t I = 0;
    while (I < Form1Layout.Controls.size() && Form1Layout.Controls[I].Name != Name)
        ++I;
    return I;
}

// The control named Name; used with a literal name it is checked at compile time.
consteval const TControlLayout& ControlOf(std::string_view Name) {
    if (IndexOf(Name) == Form1Layout.Controls.size())
        throw "Form1 has no control of that name";
    return Form1Layout.Controls[IndexOf(Name)];
}

// Whether Tab stops at a control of this kind.
constexpr bool TakesKeyboard(TKind Kind) {
    return Kind == TKind::Edit || Kind == TKind::Button;
}

// Each control named once, inside its parent (the window or an earlier group box), no label
// before a sibling that is not one, a bar's position in its range, a caption that fits.
constexpr bool LayoutIsSound() {
    const auto& Form = Form1Layout;
    for (std::size_t I = 0; I < Form.Controls.size(); ++I) {
        const auto& C = Form.Controls[I];
        const std::size_t P = IndexOf(C.Parent);
        const bool OnForm = C.Parent == Form.Name;
        if (IndexOf(C.Name) != I ||
            (!OnForm && (P >= I || Form.Controls[P].Kind != TKind::GroupBox)))
            return false;
        const int Width = OnForm ? Form.ClientWidth : Form.Controls[P].Bounds.Width;
        const int Height = OnForm ? Form.ClientHeight : Form.Controls[P].Bounds.Height;
        const TBounds& B = C.Bounds;
        if (B.Left < 0 || B.Top < 0 || B.Width <= 0 || B.Height <= 0 || B.Left + B.Width > Width ||
            B.Top + B.Height > Height || C.Position < C.Min || C.Position > C.Max)
            return false;
        for (std::size_t J = 0; J < I; ++J)
            if (Form.Controls[J].Parent == C.Parent && Form.Controls[J].Kind == TKind::Label &&
                C.Kind != TKind::Label)
                return false;
    }
    return Form.FontHeight < 0 && Form.PixelsPerInch > 0 && Form.TextHeight > 0 &&
           Form.Caption.size() <= 40;
}

static_assert(LayoutIsSound(), "Form1Layout: a control is misplaced, misnamed or out of order");

} // namespace window
