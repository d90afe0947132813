// Fitting a layout to the font as drawn: the rounding rule, the scaled layout, and the font's
// height read at the layout's resolution. The fake backend draws text abs(Font.Height) * 96 /
// PixelsPerInch + 2 pixels high.
#include "FakeNative.h"

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Scaling.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {

class TLayoutForm : public TForm {
public:
    explicit TLayoutForm(std::string_view Layout) { ReadLayout("Test.form", Layout); }
    std::string_view ClassName() const override { return "TLayoutForm"; }
};

std::string Layout(int FontHeight, int PixelsPerInch) {
    return "object Form1: TLayoutForm\n  Left = 30\n  Top = 40\n  ClientWidth = 260\n"
           "  ClientHeight = 100\n  Font.Height = " +
           std::to_string(FontHeight) + "\n  PixelsPerInch = " + std::to_string(PixelsPerInch) +
           "\n  TextHeight = 13\n"
           "  object Button1: TButton\n    Left = 10\n    Top = 20\n    Width = 83\n"
           "    Height = 65\n  end\n"
           "  object Note: TLabel\n    Left = 100\n    Top = 60\n    Caption = 'Info'\n  end\n"
           "end\n";
}

} // namespace

TEST(Scaling, MulDivRoundsHalfAwayFromZero) {
    struct {
        int Number, Numerator, Denominator, Result;
        const char* What;
    } const Cases[] = {
        {26, 16, 13, 32, "exact"},
        {1, 3, 2, 2, "half rounds up"},
        {417, 14, 13, 449, "below half rounds down"},
        {-1, 3, 2, -2, "negative half rounds down"},
        {5, 1, -2, -3, "negative denominator"},
        {2000000000, 3, 4, 1500000000, "no overflow in between"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(MulDiv(C.Number, C.Numerator, C.Denominator), C.Result) << C.What;
}

// Font heights and resolutions that draw the designed 13 pixels leave the layout alone; a
// taller text grows every control and the client area by the ratio of the text heights, the
// window's place stays, and a label keeps the size of its caption.
TEST(Scaling, LayoutFollowsTheTextHeightDrawn) {
    struct {
        int FontHeight, PixelsPerInch, Drawn;
    } const Cases[] = {{-11, 96, 13}, {-22, 192, 13}, {-22, 96, 24}, {-11, 48, 24}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.FontHeight) + " at " + std::to_string(C.PixelsPerInch));
        TLayoutForm Form(Layout(C.FontHeight, C.PixelsPerInch));
        ASSERT_EQ(Form.CurrentTextHeight(), C.Drawn);
        const auto Scaled = [&](int V) { return MulDiv(V, C.Drawn, 13); };
        EXPECT_EQ(Form.Left(), 30);
        EXPECT_EQ(Form.Top(), 40);
        EXPECT_EQ(Form.ClientWidth(), Scaled(260));
        EXPECT_EQ(Form.ClientHeight(), Scaled(100));
        auto* Button = dynamic_cast<TButton*>(Form.FindComponent("Button1"));
        const forms::TRect Bounds = fake::WidgetOf(Button->Native()).Bounds;
        EXPECT_EQ(Bounds.Left, Scaled(10));
        EXPECT_EQ(Bounds.Top, Scaled(20));
        EXPECT_EQ(Bounds.Width, Scaled(83));
        EXPECT_EQ(Bounds.Height, Scaled(65));
        auto* Note = dynamic_cast<TLabel*>(Form.FindComponent("Note"));
        EXPECT_EQ(Note->Left(), Scaled(100));
        EXPECT_EQ(Note->Top(), Scaled(60));
        EXPECT_EQ(Note->Width(), 6 * 4);
        EXPECT_EQ(Note->Height(), C.Drawn);
    }
}
