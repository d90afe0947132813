// The application object on Qt: the click dispatch that keeps exceptions out of Qt's event
// loop, the error box, a failed start, and Terminate.
#include "ControlSteps.h"
#include "QtTestForms.h"

#include "forms/Application.h"
#include "forms/qt/QtControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace forms;
using qttest::Layout;
using qttest::TTestForm;

class ApplicationQtTest : public QObject {
    Q_OBJECT

private slots:
    // Loads the font the layouts name.
    void initTestCase() { Application->Initialize(); }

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
        Form.Button1->SetOnClick([Kind](TObject*) { controlsteps::ThrowKind(Kind); });
        TObject* Sender = nullptr;
        std::string Reported;
        Application->SetOnException([&](TObject* S, const rtl::Exception& E) {
            Sender = S;
            Reported = E.Message();
        });
        Form.Show();
        QTest::mouseClick(static_cast<QPushButton*>(WidgetOf(Form.Button1->Native())),
                          Qt::LeftButton);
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
        QTest::mouseClick(static_cast<QPushButton*>(WidgetOf(Form.Button1->Native())),
                          Qt::LeftButton);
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
};

QTEST_MAIN(ApplicationQtTest)
#include "ApplicationQtTest.moc"
