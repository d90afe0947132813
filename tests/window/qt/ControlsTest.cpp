// Form1's controls on Qt: the progress bar's rules and what assistive technology reads of it,
// what the bar paints, and the layout scaled by the text height a font draws.
#include "ControlSteps.h"

#include "window/WindowRules.h"
#include "window/qt/Unit1.h"
#include "window/shared/ExpectedLayout.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QFontDatabase>
#include <QTest>

using namespace snftest;

namespace {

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
    void initTestCase() {
        QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf");
    }

    // Each step is "min=N", "max=N" or "pos=N", applied to a shown bar at 0..100, position 0.
    // Heard is the value changes Qt's bar announces on the way (its accessibility events go
    // with them; the offscreen platform has no bridge to hear those), one per move. Read is what
    // a screen reader reads: an empty range is shown, and read, as 0..1 at 0.
    void ProgressBarKeepsPositionInRange_data() {
        QTest::addColumn<QString>("Steps");
        QTest::addColumn<int>("Min");
        QTest::addColumn<int>("Max");
        QTest::addColumn<int>("Position");
        QTest::addColumn<QString>("Heard");
        QTest::addColumn<QString>("Read");
        QTest::newRow("starts at 0 of 0..100") << "" << 0 << 100 << 0 << ""
                                               << "0..100 at 0";
        QTest::newRow("position inside") << "pos=40" << 0 << 100 << 40 << "40"
                                         << "0..100 at 40";
        QTest::newRow("same position again") << "pos=40 pos=40" << 0 << 100 << 40 << "40"
                                             << "0..100 at 40";
        QTest::newRow("position above clamped") << "pos=101" << 0 << 100 << 100 << "100"
                                                << "0..100 at 100";
        QTest::newRow("position below clamped") << "pos=-1" << 0 << 100 << 0 << ""
                                                << "0..100 at 0";
        QTest::newRow("smaller range pulls position in")
            << "max=10 pos=10 min=0 max=3" << 0 << 3 << 3 << "10 3"
            << "0..3 at 3";
        QTest::newRow("larger range keeps position") << "max=3 pos=3 max=10" << 0 << 10 << 3 << "3"
                                                     << "0..10 at 3";
        QTest::newRow("raised minimum pulls position up")
            << "pos=5 min=20" << 20 << 100 << 20 << "5 20"
            << "20..100 at 20";
        QTest::newRow("empty range holds its one value") << "pos=7 max=0" << 0 << 0 << 0 << "7 0"
                                                         << "0..1 at 0";
        QTest::newRow("empty range takes no other position") << "max=0 pos=1" << 0 << 0 << 0 << ""
                                                             << "0..1 at 0";
        QTest::newRow("reversed range is empty")
            << "pos=50 min=60 max=40" << 60 << 40 << 60 << "50 60 0"
            << "0..1 at 0";
    }
    void ProgressBarKeepsPositionInRange() {
        QFETCH(QString, Steps);
        QWidget Window;
        TProgressBar Bar(&Window, 0, 100, 0);
        Window.show();
        QStringList Heard;
        connect(&Bar, &QProgressBar::valueChanged,
                [&](int Value) { Heard << QString::number(Value); });
        controlsteps::ApplyBarSteps(Bar, Steps.toStdString());
        QTEST(Bar.Min(), "Min");
        QTEST(Bar.Max(), "Max");
        QTEST(Bar.Position(), "Position");
        QTEST(Heard.join(' '), "Heard");

        // What a screen reader reads: a progress bar with the same range and value.
        QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(&Bar);
        QVERIFY(Accessible);
        QCOMPARE(Accessible->role(), QAccessible::ProgressBar);
        QAccessibleValueInterface* Value = Accessible->valueInterface();
        QVERIFY(Value);
        auto Read = [Value] {
            return QString("%1..%2 at %3")
                .arg(Value->minimumValue().toInt())
                .arg(Value->maximumValue().toInt())
                .arg(Value->currentValue().toInt());
        };
        QTEST(Read(), "Read");
        Value->setCurrentValue(50); // only the program moves the bar
        QTEST(Read(), "Read");
        QTEST(Bar.Position(), "Position");
    }

    // Qt's own bar would animate 0..0 as "busy"; ours looks like a bar with nothing done.
    void EmptyRangeIsDrawnAsAnEmptyBar_data() {
        QTest::addColumn<QString>("Steps");
        QTest::newRow("0..0") << "max=0";
        QTest::newRow("reversed") << "pos=50 min=60 max=40";
    }
    void EmptyRangeIsDrawnAsAnEmptyBar() {
        QFETCH(QString, Steps);
        TProgressBar Empty(nullptr, 0, 100, 0), Fresh(nullptr, 0, 100, 0);
        for (auto* Bar : {&Empty, &Fresh})
            Bar->resize(257, 9);
        controlsteps::ApplyBarSteps(Empty, Steps.toStdString());
        QCOMPARE(Empty.grab().toImage(), Fresh.grab().toImage());
    }

    // Paints as the value is set, and only when the fill changes.
    void ProgressBarRepaintsOnlyWhenTheFillChanges() {
        TForm1 Form;
        Form.show();
        TProgressBar* Bar = Form.ProgressBar1;
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QCoreApplication::processEvents(); // the first paint, before counting starts
        TPaintCounter Counter;
        Bar->installEventFilter(&Counter);

        // No event loop runs in between: the unpacker sets these on the window's own thread.
        Bar->SetMax(2570); // 257 pixels: ten steps per pixel
        Bar->SetPosition(5);
        QCOMPARE(Counter.Count, 0);

        Bar->SetPosition(10);
        QCOMPARE(Counter.Count, 1);
        QCOMPARE(Bar->FilledWidth(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(Counter.Count, 1);
    }

    // A run whose entries move no pixel of the fill for a while (a slow disk, a long archive)
    // still lets the window system in: a position set 200 ms after the last time it did answers
    // what waits (here a queued call standing for a paint or the desktop's ping).
    void UnmovedFillStillAnswersEvery200Ms() {
        QWidget Window;
        TProgressBar Bar(&Window, 0, 1'000'000, 0);
        Bar.resize(257, 9);
        Window.show();
        QCoreApplication::processEvents();
        bool Answered = false;
        QTest::qSleep(250);
        QMetaObject::invokeMethod(
            &Window, [&] { Answered = true; }, Qt::QueuedConnection);
        Bar.SetPosition(1);
        QCOMPARE(Bar.FilledWidth(), 0);
        QVERIFY(Answered);
    }

    // A font that draws taller text than designed grows every control and the client area by
    // the ratio of the text heights; the window's place on the screen stays.
    void TallerTextScalesTheLayout() {
        TForm1 Form;
        QFont Tall("DejaVu Sans");
        Tall.setPixelSize(22);
        Form.setFont(Tall);
        const int M = QFontMetrics(Form.font()).height();
        QVERIFY2(M > 20, "the test needs a text height well above 13");
        auto Scaled = [M](const TExpectedControl& C) {
            return QRect(window::MulDiv(C.Left, M, 13), window::MulDiv(C.Top, M, 13),
                         window::MulDiv(C.Width, M, 13), window::MulDiv(C.Height, M, 13));
        };
        const TExpectedForm& Expected = ExpectedForm1();
        QCOMPARE(Form.size(), QSize(window::MulDiv(Expected.ClientWidth, M, 13),
                                    window::MulDiv(Expected.ClientHeight, M, 13)));
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QCOMPARE(Form.frameGeometry().topLeft(), QPoint(Expected.Left, Expected.Top));
        for (QWidget* Control :
             {static_cast<QWidget*>(Form.GroupBox1), static_cast<QWidget*>(Form.Edit1),
              static_cast<QWidget*>(Form.Button1), static_cast<QWidget*>(Form.ProgressBar1)})
            QCOMPARE(Control->geometry(),
                     Scaled(ExpectedControl(Control->objectName().toStdString())));
        // The label is placed by the rule but keeps the size of its caption.
        const QRect Label = Scaled(ExpectedControl("Label1"));
        QCOMPARE(Form.Label1->pos(), Label.topLeft());
        QCOMPARE(Form.Label1->height(), M);
        QCOMPARE(Form.Label1->width(),
                 QFontMetrics(Form.font()).horizontalAdvance("Unpacking Info"));
    }
};

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
