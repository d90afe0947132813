// The small forms the Qt suites of the layer build: one with a button, a bar and a label, at
// the layout's own font or another one, and one of nothing but its layout.
#pragma once

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/ProgressBar.h"

#include <string>
#include <string_view>

namespace qttest {

using namespace forms;

class TTestForm : public TForm {
public:
    explicit TTestForm(std::string_view Layout) {
        Publish("Button1", Button1);
        Publish("Bar", Bar);
        ReadLayout("Test.form", Layout);
    }
    std::string_view ClassName() const override { return "TTestForm"; }

    TButton* Button1;
    TProgressBar* Bar;
};

// A form at the layout's own font, or at another one to make the text taller. (The free MS Sans
// Serif comes in a few bitmap sizes only, so a scalable family is used for that.)
inline std::string Layout(int FontHeight = -11, const std::string& FontName = "MS Sans Serif") {
    return R"(object Form1: TTestForm
  Left = 30
  Top = 40
  ClientWidth = 260
  ClientHeight = 100
  BorderStyle = bsSingle
  Font.Name = ')" +
           FontName + R"('
  Font.Height = )" +
           std::to_string(FontHeight) + R"(
  TextHeight = 13
  object Button1: TButton
    Left = 10
    Top = 20
    Width = 83
    Height = 65
    Caption = 'Go'
  end
  object Bar: TProgressBar
    Left = 100
    Top = 40
    Width = 100
    Height = 9
    Smooth = True
  end
  object Note: TLabel
    Left = 100
    Top = 60
    Caption = 'Unpacking Info'
  end
end
)";
}

// A form of nothing but its layout.
class TLayoutForm : public TForm {
public:
    explicit TLayoutForm(std::string_view Layout) { ReadLayout("Test.form", Layout); }
    std::string_view ClassName() const override { return "TLayoutForm"; }
};

} // namespace qttest
