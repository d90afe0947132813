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

using namespace snftest;

namespace {

// Counts the paints of a widget and what the bar showed in each.
class TPaintRecorder : public QObject {
public:
    explicit TPaintRecorder(TProgressBar& Bar) : FBar(Bar) { Bar.installEventFilter(this); }
    QStringList Painted; // "Position/Max" and the note at each paint
    std::function<QString()> Note;
    std::function<void()> OnPaint;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            Painted << QString("%1/%2").arg(FBar.Position()).arg(FBar.Max()) +
                           (Note ? Note() : QString());
            if (OnPaint)
                OnPaint();
        }
        return false;
    }

private:
    const TProgressBar& FBar;
};

} // namespace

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

    // A key pressed while the run works waits for it to end: the run spins no event loop.
    void InputDuringTheRunIsHandledAfterIt() {
        const std::string Path = Dir->Path("four.snf");
        WriteRawArchive(Path, PackedArchive({"a", "b", "c", "d"}));
        int Asked = 0;
        window::SetOpenDialogTestHook([&](const window::TOpenDialog&) {
            return ++Asked == 1 ? std::optional(Path) : std::nullopt;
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
        QCOMPARE(Asked, 1);
        QCOMPARE(Recorder.Painted.size(), 4);
        QCoreApplication::processEvents();
        QCOMPARE(Asked, 2);
    }
};

QTEST_MAIN(UnpackRunTest)
#include "UnpackRunTest.moc"
