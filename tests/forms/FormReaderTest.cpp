// Building a form from a stored layout: what a good layout gives, and the errors of a bad one.
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormError.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/ProgressBar.h"

#include <cctype>
#include <ostream>

#include <gtest/gtest.h>

using namespace forms;

namespace {

// A form with one field and one handler for layouts to name.
class TTestForm : public TForm {
public:
    // Both names are published before ReadLayout, which binds the layout's objects and handlers to
    // them. An error in the layout leaves through this constructor, which is what the tests of bad
    // layouts catch.
    explicit TTestForm(std::string_view Layout) {
        Publish("Button1", Button1);
        Publish("Pressed", &TTestForm::Pressed);
        ReadLayout("Test.form", Layout);
    }
    // Has to equal the class on the layout's first line, or reading stops there.
    std::string_view ClassName() const override { return "TTestForm"; }

    TButton* Button1;
    int Presses = 0;
    void Pressed(TObject*) { ++Presses; }
};

const char* const GoodLayout = R"(object Form7: TTestForm
  Left = 10
  Top = 20
  ClientWidth = 200
  ClientHeight = 100
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  Caption = 'It''s a test'
  TextHeight = 13
  object Box: TGroupBox
    Left = 1
    Top = 2
    Width = 150
    Height = 90
    object Button1: TButton
      Left = 5
      Top = 6
      Width = 70
      Height = 25
      Caption = 'Go'
      OnClick = Pressed
    end
    object Bar: TProgressBar
      Max = 3
      Position = 2
      TabStop = False
    end
  end
end
)";

// GoodLayout with Line (1-based) replaced.
std::string WithLine(int Line, const std::string& Text) {
    std::string Layout = GoodLayout;
    std::size_t Start = 0;
    for (int I = 1; I < Line; ++I)
        Start = Layout.find('\n', Start) + 1;
    // The newline itself is left in place, so a one-line Text keeps the numbers of all later
    // lines.
    Layout.replace(Start, Layout.find('\n', Start) - Start, Text);
    return Layout;
}

} // namespace

TEST(FormReader, GoodLayoutBuildsNestedComponentsAndBindsByName) {
    TTestForm Form(GoodLayout);
    EXPECT_EQ(Form.Name(), "Form7");
    // The doubled quote in the layout stands for a single one.
    EXPECT_EQ(Form.Caption(), "It's a test");
    EXPECT_EQ(Form.Left(), 10);
    EXPECT_EQ(Form.Top(), 20);
    EXPECT_EQ(Form.BorderIcons(), TBorderIcons(biSystemMenu));

    // The cast gives null both for a missing name and for a component of another class, so the
    // assertion covers the two before Box is used.
    auto* Box = dynamic_cast<TGroupBox*>(Form.FindComponent("Box"));
    ASSERT_TRUE(Box);
    EXPECT_EQ(Box->Owner(), &Form);
    EXPECT_EQ(Box->Parent(), &Form);
    ASSERT_TRUE(Form.Button1);
    // The published field and the lookup by name must lead to the same object, although the button
    // is nested inside the box.
    EXPECT_EQ(Form.Button1, Form.FindComponent("Button1"));
    EXPECT_EQ(Form.Button1->Owner(), &Form); // the form owns all, the box only holds them
    EXPECT_EQ(Form.Button1->Parent(), Box);
    EXPECT_EQ(Form.Button1->Caption(), "Go");

    auto* Bar = dynamic_cast<TProgressBar*>(Form.FindComponent("Bar"));
    ASSERT_TRUE(Bar);
    EXPECT_EQ(Bar->Max(), 3);
    EXPECT_EQ(Bar->Position(), 2);

    // Reaches Pressed only if the text "OnClick = Pressed" was resolved to the published method.
    Form.Button1->Click();
    EXPECT_EQ(Form.Presses, 1);
}

// One row: Name labels the test, Layout is the whole text to read, and Message is the complete
// expected error, including the file name and, where there is one, the line.
struct TBadLayout {
    const char* Name;
    std::string Layout;
    const char* Message;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const TBadLayout& Layout, std::ostream* Out) {
    *Out << Layout.Name;
}

class FormReaderBadLayout : public testing::TestWithParam<TBadLayout> {};

// The form is built inside the try because the error comes from its constructor. FAIL returns from
// the test if no exception came, and an exception of another type isn't caught here, so GoogleTest
// reports it as a failure.
TEST_P(FormReaderBadLayout, StopsWithTheLine) {
    try {
        TTestForm Form(GetParam().Layout);
        FAIL() << "the layout was accepted";
    } catch (const EFormError& E) {
        EXPECT_EQ(E.Message(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FormReaderBadLayout,
    testing::Values(
        TBadLayout{"unknown class", WithLine(10, "  object Box: TPanel"),
                   "Test.form, line 10: unknown class TPanel"},
        TBadLayout{"unknown property", WithLine(20, "      Kaption = 'Go'"),
                   "Test.form, line 20: unknown property Kaption of TButton"},
        TBadLayout{"property of another class", WithLine(20, "      ReadOnly = True"),
                   "Test.form, line 20: unknown property ReadOnly of TButton"},
        TBadLayout{"unknown handler", WithLine(21, "      OnClick = Button1Click"),
                   "Test.form, line 21: unknown handler Button1Click"},
        TBadLayout{"unknown value", WithLine(6, "  BorderStyle = bsThick"),
                   "Test.form, line 6: unknown value bsThick for BorderStyle"},
        TBadLayout{"unknown set item", WithLine(7, "  BorderIcons = [biSystemMenu, biHelp]"),
                   "Test.form, line 7: unknown value biHelp for BorderIcons"},
        TBadLayout{"string where a number goes", WithLine(2, "  Left = '10'"),
                   "Test.form, line 2: Left takes a number"},
        TBadLayout{"number where a string goes", WithLine(8, "  Caption = 5"),
                   "Test.form, line 8: Caption takes a string"},
        TBadLayout{"number out of range", WithLine(2, "  Left = 99999999999"),
                   "Test.form, line 2: Left takes a number"},
        TBadLayout{"not a value", WithLine(2, "  Left = 1 0"),
                   "Test.form, line 2: cannot read the value 1 0"},
        TBadLayout{"string not closed", WithLine(8, "  Caption = 'abc"),
                   "Test.form, line 8: a string is not closed"},
        TBadLayout{"no equals sign", WithLine(2, "  Left 10"),
                   "Test.form, line 2: expected 'Name = value'"},
        TBadLayout{"bad object line", WithLine(10, "  object Box TGroupBox"),
                   "Test.form, line 10: expected 'object Name: TClass'"},
        TBadLayout{"layout of another form", WithLine(1, "object Form7: TForm1"),
                   "Test.form, line 1: the layout is of TForm1, not of TTestForm"},
        TBadLayout{"field of another class", WithLine(15, "    object Button1: TLabel"),
                   "Test.form, line 15: the field Button1 is not of class TLabel"},
        TBadLayout{"field left without component", WithLine(15, "    object Button2: TButton"),
                   "Test.form: no component for the field Button1"},
        TBadLayout{"name used twice", WithLine(23, "    object Box: TProgressBar"),
                   "Test.form, line 23: a component named Box already exists"},
        TBadLayout{"property the class lacks", WithLine(10, "  object Box: TOpenDialog"),
                   "Test.form, line 11: unknown property Left of TOpenDialog"},
        TBadLayout{"end missing", std::string(GoodLayout, std::string(GoodLayout).rfind("end")),
                   "Test.form, line 28: 'end' of Form7 is missing"},
        TBadLayout{"text after the end", std::string(GoodLayout) + "end\n",
                   "Test.form, line 30: text after the end of Form7"},
        TBadLayout{"empty", "\n\n", "Test.form: the layout is empty"},
        TBadLayout{"text height zero", WithLine(9, "  TextHeight = 0"),
                   "Test.form, line 9: TextHeight must be positive"},
        TBadLayout{"pixels per inch zero", WithLine(9, "  PixelsPerInch = 0"),
                   "Test.form, line 9: PixelsPerInch must be positive"},
        TBadLayout{"binary not closed", WithLine(8, "  Icon.Data = {0A0B"),
                   "Test.form, line 8: binary data is not closed"}),
    [](const testing::TestParamInfo<TBadLayout>& Info) {
        // GoogleTest doesn't accept spaces in a parameter's name, so "unknown class" becomes
        // unknown_class. Names must also stay distinct after this replacement, as duplicates are
        // refused.
        std::string Name = Info.param.Name;
        for (char& C : Name)
            if (!std::isalnum(static_cast<unsigned char>(C)))
                C = '_';
        return Name;
    });

TEST(FormReader, ControlInsideNonControlIsRefused) {
    const std::string Layout = R"(object Form7: TTestForm
  object Dialog: TOpenDialog
    object Button1: TButton
    end
  end
end
)";
    try {
        TTestForm Form(Layout);
        FAIL() << "the layout was accepted";
    } catch (const EFormError& E) {
        EXPECT_EQ(E.Message(), "Test.form, line 3: Dialog cannot hold the control Button1");
    }
}
