// The layer's controls on Qt: the progress bar's rules, what assistive technology sees of the
// controls, the click dispatch that keeps exceptions out of Qt's event loop, and the text-height
// scaling of a layout.
#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ProgressBar.h"
#include "forms/Scaling.h"
#include "forms/qt/NativeControl.h"
#include "forms/qt/ProgressBarAccessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sstream>
#include <stdexcept>

using namespace forms;

namespace {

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
std::string Layout(int FontHeight = -11, const std::string& FontName = "MS Sans Serif") {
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

// Stands for an assistive client while it lives, when Active, and keeps the values of the
// value-change events it is told.
class TListener {
public:
    explicit TListener(bool Active) {
        Heard().clear();
        TProgressBarAccessible::SetListenerForTests(Active ? &Hear : nullptr);
    }
    ~TListener() { TProgressBarAccessible::SetListenerForTests(nullptr); }
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;

    static QStringList& Heard() {
        static QStringList Values;
        return Values;
    }

private:
    static void Hear(QAccessibleValueChangeEvent& Event) {
        if (Event.type() == QAccessible::ValueChanged)
            Heard() << Event.value().toString();
    }
};

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    // Loads the font the layouts name.
    void initTestCase() { Application->Initialize(); }

    // Each step is "min=N", "max=N" or "pos=N", applied to a bar at 0..100, position 0. Heard is
    // what an assistive client is told of the value on the way, one event per move.
    void ProgressBarKeepsPositionInRange_data() {
        QTest::addColumn<QString>("Steps");
        QTest::addColumn<int>("Min");
        QTest::addColumn<int>("Max");
        QTest::addColumn<int>("Position");
        QTest::addColumn<QString>("Heard");
        QTest::newRow("starts at 0 of 0..100") << "" << 0 << 100 << 0 << "";
        QTest::newRow("position inside") << "pos=40" << 0 << 100 << 40 << "40";
        QTest::newRow("same position again") << "pos=40 pos=40" << 0 << 100 << 40 << "40";
        QTest::newRow("position above clamped") << "pos=101" << 0 << 100 << 100 << "100";
        QTest::newRow("position below clamped") << "pos=-1" << 0 << 100 << 0 << "";
        QTest::newRow("smaller range pulls position in")
            << "max=10 pos=10 min=0 max=3" << 0 << 3 << 3 << "10 3";
        QTest::newRow("larger range keeps position") << "max=3 pos=3 max=10" << 0 << 10 << 3 << "3";
        QTest::newRow("raised minimum pulls position up")
            << "pos=5 min=20" << 20 << 100 << 20 << "5 20";
        QTest::newRow("empty range holds its one value") << "pos=7 max=0" << 0 << 0 << 0 << "7 0";
        QTest::newRow("empty range takes no other position") << "max=0 pos=1" << 0 << 0 << 0 << "";
    }
    void ProgressBarKeepsPositionInRange() {
        QFETCH(QString, Steps);
        // Without a listener (and offscreen Qt has no bridge) nothing is told, whatever moves.
        for (const bool Active : {false, true}) {
            TListener Listener(Active);
            TProgressBar Bar;
            std::istringstream In(Steps.toStdString());
            for (std::string Step; In >> Step;) {
                const int Value = std::stoi(Step.substr(Step.find('=') + 1));
                if (Step.rfind("min=", 0) == 0)
                    Bar.SetMin(Value);
                else if (Step.rfind("max=", 0) == 0)
                    Bar.SetMax(Value);
                else
                    Bar.SetPosition(Value);
            }
            QTEST(Bar.Min(), "Min");
            QTEST(Bar.Max(), "Max");
            QTEST(Bar.Position(), "Position");
            QFETCH(QString, Heard);
            QCOMPARE(TListener::Heard().join(' '), Active ? Heard : QString());

            // What a screen reader reads: a progress bar with the same range and value.
            QAccessibleInterface* Accessible =
                QAccessible::queryAccessibleInterface(Bar.Native().Widget());
            QVERIFY(Accessible);
            QCOMPARE(Accessible->role(), QAccessible::ProgressBar);
            QAccessibleValueInterface* Value = Accessible->valueInterface();
            QVERIFY(Value);
            QTEST(Value->minimumValue().toInt(), "Min");
            QTEST(Value->maximumValue().toInt(), "Max");
            QTEST(Value->currentValue().toInt(), "Position");
            Value->setCurrentValue(50); // only the program moves the bar
            QTEST(Bar.Position(), "Position");
        }
    }

    // A control that shows no text of its own is named after the label the layout places just
    // above it or to its left, in the same parent. The edit box sits at 100,100 (100 x 21) in a
    // group box; each label is "Left,Top,Caption", and "form:" puts it on the form instead.
    void ControlIsNamedAfterTheLabelBesideIt_data() {
        QTest::addColumn<QStringList>("Labels");
        QTest::addColumn<QString>("Name");
        QTest::newRow("above") << QStringList{"120,80,Path"} << "Path";
        QTest::newRow("to the left") << QStringList{"20,104,Path"} << "Path";
        QTest::newRow("the nearest of two")
            << QStringList{"120,40,Far", "120,80,Near", "10,104,Left"} << "Near";
        QTest::newRow("below") << QStringList{"120,130,Path"} << "";
        QTest::newRow("to the right") << QStringList{"210,104,Path"} << "";
        QTest::newRow("above, but off to one side") << QStringList{"230,80,Path"} << "";
        QTest::newRow("in another parent") << QStringList{"form:120,80,Path"} << "";
        QTest::newRow("no label") << QStringList{} << "";
    }
    void ControlIsNamedAfterTheLabelBesideIt() {
        QFETCH(QStringList, Labels);
        std::string Inside, Outside;
        for (int I = 0; I < Labels.size(); ++I) {
            QString Label = Labels[I];
            const bool OnForm = Label.startsWith("form:");
            const QStringList Parts = Label.remove("form:").split(',');
            (OnForm ? Outside : Inside) += "object L" + std::to_string(I) +
                                           ": TLabel\n  Left = " + Parts[0].toStdString() +
                                           "\n  Top = " + Parts[1].toStdString() +
                                           "\n  Caption = '" + Parts[2].toStdString() + "'\nend\n";
        }
        TLayoutForm Form("object Form1: TLayoutForm\n  ClientWidth = 300\n  ClientHeight = 200\n" +
                         Outside +
                         "object Box: TGroupBox\n  Width = 300\n  Height = 200\n"
                         "  Caption = 'Frame'\n" +
                         Inside +
                         "object Edit: TEdit\n  Left = 100\n  Top = 100\n  Width = 100\n"
                         "  Height = 21\nend\nend\nend\n");
        Form.Show();
        auto* Edit = dynamic_cast<TControl*>(Form.FindComponent("Edit"));
        QTEST(Edit->Native().Widget()->accessibleName(), "Name");
    }

    // Qt's own bar would animate 0..0 as "busy"; ours looks like a bar with nothing done.
    void EmptyRangeIsDrawnAsAnEmptyBar() {
        TProgressBar Empty, Fresh;
        for (auto* Bar : {&Empty, &Fresh})
            Bar->SetBounds(0, 0, 257, 9);
        Empty.SetMax(0);
        QCOMPARE(Empty.Native().Widget()->grab().toImage(),
                 Fresh.Native().Widget()->grab().toImage());
    }

    // Paints as the value is set, and only when the fill changes.
    void ProgressBarRepaintsOnlyWhenTheFillChanges() {
        TTestForm Form(Layout());
        Form.Show();
        QWidget* Widget = Form.Bar->Native().Widget();
        QVERIFY(QTest::qWaitForWindowExposed(Widget->window()));
        QCoreApplication::processEvents(); // the first paint, before counting starts
        TPaintCounter Counter;
        Widget->installEventFilter(&Counter);

        // No event loop runs in between: the unpacker sets these on the window's own thread.
        Form.Bar->SetMax(1000); // 100 pixels: ten steps per pixel
        Form.Bar->SetPosition(5);
        QCOMPARE(Counter.Count, 0);

        Form.Bar->SetPosition(10);
        QCOMPARE(Counter.Count, 1);
        QCOMPARE(Form.Bar->FilledWidth(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(Counter.Count, 1);
    }

    // Whatever a handler throws ends up with the application, never in Qt's event loop.
    void ClickDispatchHandsEveryExceptionToTheApplication_data() {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Message");
        QTest::newRow("our exception") << 0 << "Stream read error";
        QTest::newRow("standard exception") << 1 << "vector";
        QTest::newRow("anything else") << 2 << "Unknown error";
    }
    void ClickDispatchHandsEveryExceptionToTheApplication() {
        QFETCH(int, Kind);
        QFETCH(QString, Message);
        TTestForm Form(Layout());
        Form.Button1->SetOnClick([Kind](TObject*) {
            if (Kind == 0)
                throw rtl::EReadError();
            if (Kind == 1)
                throw std::out_of_range("vector");
            throw 42;
        });
        TObject* Sender = nullptr;
        std::string Reported;
        Application->SetOnException([&](TObject* S, const rtl::Exception& E) {
            Sender = S;
            Reported = E.Message();
        });
        Form.Show();
        QTest::mouseClick(Form.Button1->Native().As<QPushButton>(), Qt::LeftButton);
        Application->SetOnException(nullptr);
        QCOMPARE(Sender, static_cast<TObject*>(Form.Button1));
        QCOMPARE(QString::fromStdString(Reported), Message);
    }

    // Without an OnException handler the error box comes up: stop icon, OK only, the
    // application's title as caption, the message with its period.
    void UnhandledClickErrorShowsTheErrorBox() {
        TTestForm Form(Layout());
        Form.Button1->SetOnClick([](TObject*) { throw rtl::EFOpenError("/tmp/a.snf"); });
        Form.Show();
        QMessageBox* Shown = nullptr;
        QString Caption, Text;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons Buttons;
        Qt::WindowModality Modality = Qt::NonModal;
        // Looks for the box until it is up, reads it and presses Enter; gives up after a while
        // so that a box that never comes cannot hang the test.
        QTimer Poll;
        QElapsedTimer Waited;
        Waited.start();
        QObject::connect(&Poll, &QTimer::timeout, [&] {
            Shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!Shown && Waited.elapsed() < 5000)
                return;
            Poll.stop();
            if (!Shown)
                return;
            Caption = Shown->windowTitle();
            Text = Shown->text();
            Icon = Shown->icon();
            Buttons = Shown->standardButtons();
            Modality = Shown->windowModality();
            QTest::keyClick(Shown, Qt::Key_Return);
        });
        Poll.start(10);
        QTest::mouseClick(Form.Button1->Native().As<QPushButton>(), Qt::LeftButton);
        QVERIFY(Shown);
        QCOMPARE(Caption, QString::fromStdString(Application->Title()));
        QCOMPARE(Text, QString("Cannot open file /tmp/a.snf."));
        QCOMPARE(Icon, QMessageBox::Critical);
        QCOMPARE(Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(Modality, Qt::ApplicationModal);
    }

    // A form whose layout cannot be read is reported, and the program ends without a loop.
    void FailedCreateFormEndsTheProgram() {
        struct TBrokenForm : TForm {
            TBrokenForm() {
                ReadLayout("Broken.form", "object Form1: TBrokenForm\n  Colour = 1\nend\n");
            }
            std::string_view ClassName() const override { return "TBrokenForm"; }
        };
        TApplication App;
        std::string Reported;
        App.SetOnException([&](TObject*, const rtl::Exception& E) { Reported = E.Message(); });
        TBrokenForm* Form = nullptr;
        App.CreateForm(Form);
        QCOMPARE(Form, nullptr);
        QCOMPARE(Reported,
                 std::string("Broken.form, line 2: unknown property Colour of TBrokenForm"));
        QVERIFY(App.Terminated());
        App.Run(); // returns at once: there is no window to wait for
        QCOMPARE(App.ExitCode(), 1);
    }

    // Terminate stops a running loop even while the main form is still open.
    void TerminateEndsTheRunningLoop() {
        struct TGoodForm : TTestForm {
            TGoodForm() : TTestForm(Layout()) {}
        };
        TApplication App;
        TGoodForm* Form = nullptr;
        App.CreateForm(Form);
        QVERIFY(Form);
        bool WasVisible = false;
        QTimer::singleShot(0, [&] {
            WasVisible = Form->Visible();
            App.Terminate();
        });
        // Closing the form later keeps a broken Terminate from hanging the test.
        QTimer Fallback;
        Fallback.setSingleShot(true);
        QObject::connect(&Fallback, &QTimer::timeout, [&] { App.MainForm()->Close(); });
        Fallback.start(5000);
        QElapsedTimer Took;
        Took.start();
        App.Run();
        QVERIFY(WasVisible);
        QVERIFY(Took.elapsed() < 4000);
        QCOMPARE(App.ComponentCount(), 0);
        QCOMPARE(App.ExitCode(), 0);
    }

    void MulDivRoundsHalfAwayFromZero_data() {
        QTest::addColumn<int>("Number");
        QTest::addColumn<int>("Numerator");
        QTest::addColumn<int>("Denominator");
        QTest::addColumn<int>("Result");
        QTest::newRow("exact") << 26 << 16 << 13 << 32;
        QTest::newRow("half rounds up") << 1 << 3 << 2 << 2;
        QTest::newRow("below half rounds down") << 417 << 14 << 13 << 449;
        QTest::newRow("negative half rounds down") << -1 << 3 << 2 << -2;
        QTest::newRow("negative denominator") << 5 << 1 << -2 << -3;
        QTest::newRow("no overflow in between") << 2000000000 << 3 << 4 << 1500000000;
    }
    void MulDivRoundsHalfAwayFromZero() {
        QFETCH(int, Number);
        QFETCH(int, Numerator);
        QFETCH(int, Denominator);
        QTEST(MulDiv(Number, Numerator, Denominator), "Result");
    }

    // A taller font than designed grows every control and the client area by the ratio of the
    // text heights; the window's place on the screen stays.
    void TallerTextScalesTheLayout() {
        TTestForm Form(Layout(-22, "DejaVu Sans"));
        const int M = Form.CurrentTextHeight();
        QVERIFY2(M > 20, "the test needs a text height well above 13");
        auto Scaled = [M](int V) { return MulDiv(V, M, 13); };
        QCOMPARE(Form.Left(), 30);
        QCOMPARE(Form.Top(), 40);
        QCOMPARE(Form.ClientWidth(), Scaled(260));
        QCOMPARE(Form.ClientHeight(), Scaled(100));
        QCOMPARE(Form.Native().Widget()->size(), QSize(Scaled(260), Scaled(100)));
        QCOMPARE(Form.Button1->Native().Widget()->geometry(),
                 QRect(Scaled(10), Scaled(20), Scaled(83), Scaled(65)));
        QCOMPARE(Form.Bar->Native().Widget()->geometry(),
                 QRect(Scaled(100), Scaled(40), Scaled(100), Scaled(9)));
        // The label is placed by the rule but keeps the size of its caption.
        auto* Note = dynamic_cast<TLabel*>(Form.FindComponent("Note"));
        QCOMPARE(QPoint(Note->Left(), Note->Top()), QPoint(Scaled(100), Scaled(60)));
        QCOMPARE(Note->Height(), M);
    }

    void DesignedTextHeightLeavesTheLayoutAlone() {
        TTestForm Form(Layout());
        if (Form.CurrentTextHeight() != 13)
            QSKIP("the layout's font draws another text height here");
        QCOMPARE(Form.ClientWidth(), 260);
        QCOMPARE(Form.Button1->Native().Widget()->geometry(), QRect(10, 20, 83, 65));
    }
};

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
