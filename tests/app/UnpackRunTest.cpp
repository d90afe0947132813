// The run behind a click: the bar shows each entry as it is written while nothing else is
// handled, an archive with no entries, and a failure half-way that leaves the window ready.
// The dialog's test hook answers; the dialog itself is OpenDialogTest's.
#include "CommandTestBase.h"
#include "forms/Application.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

#include <functional>

using namespace forms;
using namespace snftest;

namespace {

// Counts the paints of a widget and what the bar showed in each.
class TPaintRecorder : public QObject {
public:
    TPaintRecorder(QWidget* Widget, const TProgressBar& Bar) : FBar(Bar) {
        Widget->installEventFilter(this);
    }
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

// Offsets of an archive of Count entries whose first entry is one byte and whose second runs
// 98 bytes past an end 3 bytes after the head.
std::vector<std::int32_t> OneThenPastTheEnd(int Count) {
    const std::int32_t Head = HeadSize(static_cast<std::size_t>(Count));
    std::vector<std::int32_t> Offsets(static_cast<std::size_t>(Count), Head + 99);
    Offsets[0] = Head;
    Offsets[1] = Head + 1;
    return Offsets;
}

} // namespace

class UnpackRunTest : public TCommandTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { Application->Initialize(); }
    void init() {
        SetUp();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
    }
    void cleanup() { TearDown(); }

    // The bar keeps the last run's position, pulled into the new range, until the first entry
    // of the next run is written; each entry then shows at once, before the run returns. Each
    // paint is noted with the number of entry files on disk at the time.
    void ProgressShowsEachEntryAsItIsWritten_data() {
        QTest::addColumn<QByteArray>("Before");
        QTest::addColumn<QStringList>("Painted");
        QTest::newRow("after a finished run of 10: full until entry 1")
            << QByteArray::fromStdString(PackedArchive(std::vector<std::string>(10, "x")))
            << QStringList({"1/3 with 1", "2/3 with 2", "3/3 with 3"});
        QTest::newRow("after 1 of 10 and a failure: 1 of 3 at once")
            << QByteArray::fromStdString(ArchiveBytes(OneThenPastTheEnd(10), std::string(3, 'x')))
            << QStringList({"1/3 with 0", "2/3 with 2", "3/3 with 3"});
        QTest::newRow("after no entries: empty until entry 1")
            << QByteArray(2, '\0') << QStringList({"1/3 with 1", "2/3 with 2", "3/3 with 3"});
    }
    void ProgressShowsEachEntryAsItIsWritten() {
        QFETCH(QByteArray, Before);
        const std::string First = Dir->Path("first.snf"), Three = Dir->Path("three.snf");
        WriteRawArchive(First, Before.toStdString());
        WriteRawArchive(Three, PackedArchive({"a", "bb", "ccc"}));
        Application->SetOnException([](TObject*, const rtl::Exception&) {});
        Answer(First);
        ClickButton();
        RecordErrors();
        QCoreApplication::processEvents(); // whatever the first run left to paint

        TPaintRecorder Recorder(WidgetOf(Form->ProgressBar1), *Form->ProgressBar1);
        Recorder.Note = [&] { return " with " + QString::number(ListDir(Three + "__").size()); };
        Answer(Three);
        Form->Button1->Click(); // no event loop runs until it returns
        QTEST(Recorder.Painted, "Painted");
        QCOMPARE(Form->ProgressBar1->Min(), 0);
        QCOMPARE(Form->ProgressBar1->Max(), 3);
        QCOMPARE(Form->ProgressBar1->Position(), 3);
        QCOMPARE(ListDir(Three + "__"), EntryNames(3));
        QCOMPARE(ReadFile(Three + "__/3.wav"), std::string("ccc"));
        QCOMPARE(Reported, QStringList());
    }

    void NoEntries_data() {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::newRow("count of 0") << QByteArray("\0\0", 2);
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("one byte of count") << QByteArray("\0", 1);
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
        QCOMPARE(Q(Form->Edit1->Text()), Q(Path));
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
        QCOMPARE(Q(Form->Edit1->Text()), Q(Bad));
        QCOMPARE(Form->ProgressBar1->Max(), 3);
        QCOMPARE(Form->ProgressBar1->Position(), 1);
        QCOMPARE(ListDir(Bad + "__"), EntryNames(2));
        QCOMPARE(ReadFile(Bad + "__/1.wav"), std::string("a"));
        QCOMPARE(ReadFile(Bad + "__/2.wav"), std::string());

        const std::string Good = Dir->Path("good.snf");
        WriteRawArchive(Good, PackedArchive({"1", "22"}));
        RecordErrors();
        Answer(Good);
        QTRY_VERIFY(Form->Button1->Focused()); // the keyboard is back once the box has gone
        QTest::keyClick(WidgetOf(Form->Button1), Qt::Key_Space);
        QCOMPARE(Reported, QStringList());
        QCOMPARE(Q(Form->Edit1->Text()), Q(Good));
        QCOMPARE(Form->ProgressBar1->Position(), 2);
        QCOMPARE(ReadFile(Good + "__/2.wav"), std::string("22"));
    }

    // A key pressed while the run works waits for it to end: the run spins no event loop.
    void InputDuringTheRunIsHandledAfterIt() {
        const std::string Path = Dir->Path("four.snf");
        WriteRawArchive(Path, PackedArchive({"a", "b", "c", "d"}));
        int Asked = 0;
        TOpenDialog::SetTestHook(
            [&](const TOpenDialog&) { return ++Asked == 1 ? std::optional(Path) : std::nullopt; });
        TPaintRecorder Recorder(WidgetOf(Form->ProgressBar1), *Form->ProgressBar1);
        QWidget* Button = WidgetOf(Form->Button1);
        Recorder.OnPaint = [&] {
            if (Recorder.Painted.size() != 1)
                return;
            for (auto Type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(Button, new QKeyEvent(Type, Qt::Key_Space, {}, " "));
        };
        Form->Button1->Click();
        QCOMPARE(Asked, 1);
        QCOMPARE(Recorder.Painted.size(), 4);
        QCoreApplication::processEvents();
        QCOMPARE(Asked, 2);
    }
};

QTEST_MAIN(UnpackRunTest)
#include "UnpackRunTest.moc"
