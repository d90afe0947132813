// Building a form from a stored layout: what a good layout gives, and the errors of a bad one.
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormError.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/ProgressBar.h"

#include <QTest>

using namespace forms;

namespace {

// A form with one field and one handler for layouts to name.
class TTestForm : public TForm {
public:
    explicit TTestForm(std::string_view Layout) {
        Publish("Button1", Button1);
        Publish("Pressed", &TTestForm::Pressed);
        ReadLayout("Test.form", Layout);
    }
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
    Layout.replace(Start, Layout.find('\n', Start) - Start, Text);
    return Layout;
}

} // namespace

class FormReaderTest : public QObject {
    Q_OBJECT

private slots:
    void GoodLayoutBuildsNestedComponentsAndBindsByName() {
        TTestForm Form(GoodLayout);
        QCOMPARE(Form.Name(), std::string("Form7"));
        QCOMPARE(Form.Caption(), std::string("It's a test"));
        QCOMPARE(Form.Left(), 10);
        QCOMPARE(Form.Top(), 20);
        QCOMPARE(Form.BorderIcons(), TBorderIcons(biSystemMenu));

        auto* Box = dynamic_cast<TGroupBox*>(Form.FindComponent("Box"));
        QVERIFY(Box);
        QCOMPARE(Box->Owner(), &Form);
        QCOMPARE(Box->Parent(), &Form);
        QVERIFY(Form.Button1);
        QCOMPARE(Form.Button1, Form.FindComponent("Button1"));
        QCOMPARE(Form.Button1->Owner(), &Form); // the form owns all, the box only holds them
        QCOMPARE(Form.Button1->Parent(), Box);
        QCOMPARE(Form.Button1->Caption(), std::string("Go"));

        auto* Bar = dynamic_cast<TProgressBar*>(Form.FindComponent("Bar"));
        QVERIFY(Bar);
        QCOMPARE(Bar->Max(), 3);
        QCOMPARE(Bar->Position(), 2);

        Form.Button1->Click();
        QCOMPARE(Form.Presses, 1);
    }

    void BadLayoutStopsWithTheLine_data() {
        QTest::addColumn<QString>("Layout");
        QTest::addColumn<QString>("Message");
        auto Row = [](const char* Name, const std::string& Layout, const char* Message) {
            QTest::newRow(Name) << QString::fromStdString(Layout) << Message;
        };
        Row("unknown class", WithLine(10, "  object Box: TPanel"),
            "Test.form, line 10: unknown class TPanel");
        Row("unknown property", WithLine(20, "      Kaption = 'Go'"),
            "Test.form, line 20: unknown property Kaption of TButton");
        Row("property of another class", WithLine(20, "      ReadOnly = True"),
            "Test.form, line 20: unknown property ReadOnly of TButton");
        Row("unknown handler", WithLine(21, "      OnClick = Button1Click"),
            "Test.form, line 21: unknown handler Button1Click");
        Row("unknown value", WithLine(6, "  BorderStyle = bsThick"),
            "Test.form, line 6: unknown value bsThick for BorderStyle");
        Row("unknown set item", WithLine(7, "  BorderIcons = [biSystemMenu, biHelp]"),
            "Test.form, line 7: unknown value biHelp for BorderIcons");
        Row("string where a number goes", WithLine(2, "  Left = '10'"),
            "Test.form, line 2: Left takes a number");
        Row("number where a string goes", WithLine(8, "  Caption = 5"),
            "Test.form, line 8: Caption takes a string");
        Row("number out of range", WithLine(2, "  Left = 99999999999"),
            "Test.form, line 2: Left takes a number");
        Row("not a value", WithLine(2, "  Left = 1 0"),
            "Test.form, line 2: cannot read the value 1 0");
        Row("string not closed", WithLine(8, "  Caption = 'abc"),
            "Test.form, line 8: a string is not closed");
        Row("no equals sign", WithLine(2, "  Left 10"),
            "Test.form, line 2: expected 'Name = value'");
        Row("bad object line", WithLine(10, "  object Box TGroupBox"),
            "Test.form, line 10: expected 'object Name: TClass'");
        Row("layout of another form", WithLine(1, "object Form7: TForm1"),
            "Test.form, line 1: the layout is of TForm1, not of TTestForm");
        Row("field of another class", WithLine(15, "    object Button1: TLabel"),
            "Test.form, line 15: the field Button1 is not of class TLabel");
        Row("field left without component", WithLine(15, "    object Button2: TButton"),
            "Test.form: no component for the field Button1");
        Row("name used twice", WithLine(23, "    object Box: TProgressBar"),
            "Test.form, line 23: a component named Box already exists");
        Row("property the class lacks", WithLine(10, "  object Box: TOpenDialog"),
            "Test.form, line 11: unknown property Left of TOpenDialog");
        Row("end missing", std::string(GoodLayout, std::string(GoodLayout).rfind("end")),
            "Test.form, line 28: 'end' of Form7 is missing");
        Row("text after the end", std::string(GoodLayout) + "end\n",
            "Test.form, line 30: text after the end of Form7");
        Row("empty", "\n\n", "Test.form: the layout is empty");
        Row("text height zero", WithLine(9, "  TextHeight = 0"),
            "Test.form, line 9: TextHeight must be positive");
        Row("binary not closed", WithLine(8, "  Icon.Data = {0A0B"),
            "Test.form, line 8: binary data is not closed");
    }
    void BadLayoutStopsWithTheLine() {
        QFETCH(QString, Layout);
        QFETCH(QString, Message);
        const std::string Text = Layout.toStdString();
        try {
            TTestForm Form(Text);
            QFAIL("the layout was accepted");
        } catch (const EFormError& E) {
            QCOMPARE(QString::fromStdString(E.Message()), Message);
        }
    }

    void ControlInsideNonControlIsRefused() {
        const std::string Layout = R"(object Form7: TTestForm
  object Dialog: TOpenDialog
    object Button1: TButton
    end
  end
end
)";
        try {
            TTestForm Form(Layout);
            QFAIL("the layout was accepted");
        } catch (const EFormError& E) {
            QCOMPARE(QString::fromStdString(E.Message()),
                     QString("Test.form, line 3: Dialog cannot hold the control Button1"));
        }
    }
};

QTEST_MAIN(FormReaderTest)
#include "FormReaderTest.moc"
