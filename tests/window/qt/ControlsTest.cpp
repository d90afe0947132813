// The layer's controls on Qt: the progress bar's rules, what assistive technology sees of the
// controls, what the bar paints, and the text-height scaling of a layout in Qt's fonts.
#include "ControlSteps.h"
#include "QtTestForms.h"

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ProgressBar.h"
#include "forms/Scaling.h"
#include "forms/qt/ProgressBarAccessible.h"
#include "forms/qt/QtControl.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QTest>

using namespace forms;
using qttest::Layout;
using qttest::TLayoutForm;
using qttest::TTestForm;

namespace {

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
            controlsteps::ApplyBarSteps(Bar, Steps.toStdString());
            QTEST(Bar.Min(), "Min");
            QTEST(Bar.Max(), "Max");
            QTEST(Bar.Position(), "Position");
            QFETCH(QString, Heard);
            QCOMPARE(TListener::Heard().join(' '), Active ? Heard : QString());

            // What a screen reader reads: a progress bar with the same range and value.
            QAccessibleInterface* Accessible =
                QAccessible::queryAccessibleInterface(WidgetOf(Bar.Native()));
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
        QTEST(WidgetOf(Edit->Native())->accessibleName(), "Name");
    }

    // Qt's own bar would animate 0..0 as "busy"; ours looks like a bar with nothing done.
    void EmptyRangeIsDrawnAsAnEmptyBar() {
        TProgressBar Empty, Fresh;
        for (auto* Bar : {&Empty, &Fresh})
            Bar->SetBounds(0, 0, 257, 9);
        Empty.SetMax(0);
        QCOMPARE(WidgetOf(Empty.Native())->grab().toImage(),
                 WidgetOf(Fresh.Native())->grab().toImage());
    }

    // Paints as the value is set, and only when the fill changes.
    void ProgressBarRepaintsOnlyWhenTheFillChanges() {
        TTestForm Form(Layout());
        Form.Show();
        QWidget* Widget = WidgetOf(Form.Bar->Native());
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
        QCOMPARE(WidgetOf(Form.Native())->size(), QSize(Scaled(260), Scaled(100)));
        QCOMPARE(WidgetOf(Form.Button1->Native())->geometry(),
                 QRect(Scaled(10), Scaled(20), Scaled(83), Scaled(65)));
        QCOMPARE(WidgetOf(Form.Bar->Native())->geometry(),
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
        QCOMPARE(WidgetOf(Form.Button1->Native())->geometry(), QRect(10, 20, 83, 65));
    }
};

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
