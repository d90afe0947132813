// The click's one catch: whatever Button1Click meets ends up in OnError or in the error box, and
// never in Qt's event loop; the box's caption, text, icon, buttons and modality.
#include "ControlSteps.h"

#include "window/OpenDialog.h"
#include "window/qt/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class ApplicationQtTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { window::SetOpenDialogTestHook(nullptr); }

    // A failure anywhere in the click (here already in the file dialog) is reported, as one
    // message; the window stays.
    void EveryFailureOfTheClickIsReported_data() {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Message");
        QTest::newRow("our exception") << 0 << "Stream read error";
        QTest::newRow("standard exception") << 1 << "vector";
        QTest::newRow("anything else") << 2 << "Unknown error";
    }
    void EveryFailureOfTheClickIsReported() {
        QFETCH(int, Kind);
        TForm1 Form;
        window::SetOpenDialogTestHook(
            [Kind](const window::TOpenDialog&) -> std::optional<std::string> {
                controlsteps::ThrowKind(Kind);
            });
        QStringList Reported;
        Form.OnError = [&](const rtl::Exception& E) {
            Reported << QString::fromStdString(E.Message());
        };
        Form.show();
        QTest::mouseClick(Form.Button1, Qt::LeftButton);
        QFETCH(QString, Message);
        QCOMPARE(Reported, QStringList(Message));
        QVERIFY(Form.isVisible());
    }

    // Without OnError the error box comes up: stop icon, OK only, the executable's name as its
    // caption, the message with its period, and every window waits for it.
    void FailureShowsTheErrorBox() {
        TForm1 Form;
        window::SetOpenDialogTestHook([](const window::TOpenDialog&) -> std::optional<std::string> {
            throw rtl::EFOpenError("/tmp/a.snf");
        });
        Form.show();
        QVERIFY(QTest::qWaitForWindowActive(&Form));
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
        QTest::mouseClick(Form.Button1, Qt::LeftButton);
        QVERIFY(Shown);
        QCOMPARE(Caption, QString("app_error_tests"));
        QCOMPARE(Text, QString("Cannot open file /tmp/a.snf."));
        QCOMPARE(Icon, QMessageBox::Critical);
        QCOMPARE(Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(Modality, Qt::ApplicationModal);
        // The keyboard is back with the window once the box has gone.
        QTRY_COMPARE(QApplication::activeWindow(), &Form);
        QCOMPARE(QApplication::focusWidget(), Form.Button1);
    }
};

QTEST_MAIN(ApplicationQtTest)
#include "ApplicationQtTest.moc"
