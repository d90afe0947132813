// The run behind a click: the bar shows each entry as it is written while nothing else is
// handled, an archive with no entries, and a failure half-way that leaves the window ready.
// The dialog's test hook answers; the dialog itself is OpenDialogTest's.
#include "CommandTestBase.h"
#include "support/TestFiles.h"
#include "window/OpenDialog.h"
#include "window/shared/WindowScenarios.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

using namespace snftest;

class UnpackRunTest : public TCommandTestBase {
    Q_OBJECT

private slots:
    void init() {
        SetUp();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    void cleanup() { TearDown(); }

    // Each paint is noted as "Position/Max with" the number of entry files on disk at the time.
    void ProgressShowsEachEntryAsItIsWritten_data() {
        QTest::addColumn<QByteArray>("Before");
        QTest::addColumn<QStringList>("Painted");
        for (const auto& Case : PaintScenarios()) {
            QStringList Painted;
            for (const TPaint& Paint : Case.Paints)
                Painted << QString("%1/%2 with %3")
                               .arg(Paint.Position)
                               .arg(Paint.Max)
                               .arg(Paint.FilesOnDisk);
            QTest::newRow(Case.Name) << QByteArray::fromStdString(Case.Before) << Painted;
        }
    }
    void ProgressShowsEachEntryAsItIsWritten() {
        QFETCH(QByteArray, Before);
        const std::string First = Dir->Path("first.snf"), Three = Dir->Path("three.snf");
        WriteRawArchive(First, Before.toStdString());
        WriteRawArchive(Three, PackedArchive(ThreeEntries));
        Form->OnError = [](const rtl::Exception&) {};
        Answer(First);
        ClickButton();
        RecordErrors();
        QCoreApplication::processEvents(); // whatever the first run left to paint

        TPaintRecorder Recorder(*Form->ProgressBar1);
        Recorder.Note = [&] { return " with " + QString::number(ListDir(Three + "__").size()); };
        Answer(Three);
        Form->Button1Click(); // no event loop runs until it returns
        QTEST(Recorder.Painted, "Painted");
        QCOMPARE(Form->ProgressBar1->Min(), 0);
        QCOMPARE(Form->ProgressBar1->Max(), 3);
        QCOMPARE(Form->ProgressBar1->Position(), 3);
        QCOMPARE(ListDir(Three + "__"), EntryNames(3));
        QCOMPARE(ReadFile(Three + "__/3.wav"), ThreeEntries[2]);
        QCOMPARE(Reported, QStringList());
    }

    void NoEntries_data() {
        QTest::addColumn<QByteArray>("Bytes");
        for (const auto& Case : NoEntriesScenarios)
            QTest::newRow(Case.Name) << QByteArray::fromStdString(Case.Bytes);
    }
    void NoEntries() {
        QFETCH(QByteArray, Bytes);
        const std::string Path = Dir->Path("empty.snf");
        WriteRawArchive(Path, Bytes.toStdString());
        Form->ProgressBar1->SetPosition(40);
        RecordErrors();
        Answer(Path);
        ClickButton();
        QCOMPARE(Reported, QStringList());
        QCOMPARE(Form->Edit1->text(), Q(Path));
        QCOMPARE(Form->ProgressBar1->Min(), 0);
        QCOMPARE(Form->ProgressBar1->Max(), 0);
        QCOMPARE(Form->ProgressBar1->Position(), 0);
        QCOMPARE(Form->ProgressBar1->FilledWidth(), 0);
        QVERIFY(QFileInfo(Q(Path + "__")).isDir());
        QCOMPARE(ListDir(Path + "__"), std::vector<std::string>());
    }

    // A run that fails half-way: the box, the files so far stay, and the next click works.
    void FailureMidRunLeavesTheWindowReady() {
        const std::string Bad = Dir->Path("bad.snf");
        WriteArchive(Bad, OneThenPastTheEnd(3), "abc");
        TBoxSeen Box;
        {
            TModalDriver Driver;
            Driver.Expect(ReadBoxAndPressEnter(&Box));
            Answer(Bad);
            ClickButton();
            QVERIFY(DriverDone(Driver));
        }
        QCOMPARE(Box.Text, QString("Stream read error."));
        QCOMPARE(Form->Edit1->text(), Q(Bad));
        QCOMPARE(Form->ProgressBar1->Max(), 3);
        QCOMPARE(Form->ProgressBar1->Position(), 1);
        QCOMPARE(ListDir(Bad + "__"), EntryNames(2));
        QCOMPARE(ReadFile(Bad + "__/1.wav"), std::string("a"));
        QCOMPARE(ReadFile(Bad + "__/2.wav"), std::string());

        const std::string Good = Dir->Path("good.snf");
        WriteRawArchive(Good, PackedArchive({"1", "22"}));
        RecordErrors();
        Answer(Good);
        QTRY_VERIFY(Form->Button1->hasFocus()); // the keyboard is back once the box has gone
        QTest::keyClick(Form->Button1, Qt::Key_Space);
        QCOMPARE(Reported, QStringList());
        QCOMPARE(Form->Edit1->text(), Q(Good));
        QCOMPARE(Form->ProgressBar1->Position(), 2);
        QCOMPARE(ReadFile(Good + "__/2.wav"), std::string("22"));
    }

    // A key pressed while the run works waits for it to end: the command it starts opens the
    // dialog once every entry is on disk.
    void InputDuringTheRunIsHandledAfterIt() {
        const std::string Path = Dir->Path("four.snf");
        WriteRawArchive(Path, PackedArchive({"a", "b", "c", "d"}));
        std::vector<std::size_t> OnDiskAtAsk;
        window::SetOpenDialogTestHook([&](const window::TOpenDialog&) {
            OnDiskAtAsk.push_back(FileExists(Path + "__") ? ListDir(Path + "__").size() : 0);
            return OnDiskAtAsk.size() == 1 ? std::optional(Path) : std::nullopt;
        });
        TPaintRecorder Recorder(*Form->ProgressBar1);
        QWidget* Button = Form->Button1;
        Recorder.OnPaint = [&] {
            if (Recorder.Painted.size() != 1)
                return;
            for (auto Type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(Button, new QKeyEvent(Type, Qt::Key_Space, {}, " "));
        };
        Form->Button1Click();
        QCoreApplication::processEvents();
        QCOMPARE(Recorder.Painted.size(), 4);
        QCOMPARE(OnDiskAtAsk, (std::vector<std::size_t>{0, 4}));
    }

    // The run holds the loop but lets the window system in as the fill moves: the new path is
    // drawn before the first entry is written, what needs drawing meanwhile (a place another
    // window uncovered) is drawn at once, and a close asked for waits for the run to finish
    // whole, then closes the window.
    void TheWindowIsDrawnAndAnswersDuringTheRun() {
        const std::string Path = Dir->Path("four.snf");
        WriteRawArchive(Path, PackedArchive({"a", "b", "c", "d"}));
        const auto OnDisk = [&] {
            return QString::number(FileExists(Path + "__") ? ListDir(Path + "__").size() : 0);
        };
        TPaintRecorder PathPaints(*Form->Edit1, [&] { return Form->Edit1->text(); });
        PathPaints.Note = [&] { return " with " + OnDisk(); };
        TPaintRecorder LabelPaints(*Form->Label1, OnDisk);
        TPaintRecorder BarPaints(*Form->ProgressBar1);
        BarPaints.Note = [&] { return Form->isVisible() ? " shown" : " hidden"; };
        BarPaints.OnPaint = [&] {
            if (BarPaints.Painted.size() != 1)
                return;
            Form->Label1->update();
            Form->close();
        };
        RecordErrors();
        Answer(Path);
        Form->Button1Click();
        QCOMPARE(PathPaints.Painted.value(0), Q(Path) + " with 0");
        QCOMPARE(LabelPaints.Painted, QStringList{"1"});
        QCOMPARE(BarPaints.Painted,
                 (QStringList{"1/4 shown", "2/4 shown", "3/4 shown", "4/4 shown"}));
        QCOMPARE(ListDir(Path + "__"), EntryNames(4));
        QVERIFY(!Form->isVisible());
        QCOMPARE(Reported, QStringList());
    }
};

QTEST_MAIN(UnpackRunTest)
#include "UnpackRunTest.moc"
