// The unpack command as a person meets it: the file-open dialog driven for real (typed names,
// Enter, Escape), the run with its progress, and the error box; the dialog's test hook serves
// where the dialog itself is not the point.
#include "ModalDriver.h"
#include "Unit1.h"
#include "forms/Application.h"
#include "forms/qt/NativeControl.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <optional>

using namespace forms;
using namespace snftest;

namespace {

QWidget* WidgetOf(const TControl* Control) {
    return Control->Native().Widget();
}

QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

// What the file dialog showed when it came up.
struct TDialogSeen {
    QString Title;
    QStringList NameFilters;
    QString ShownFilter; // the file-type list's entry as the user reads it
    QString NameBox;
    QString Folder;
    QFileDialog::FileMode Mode = QFileDialog::ExistingFile;
    QFileDialog::AcceptMode Accept = QFileDialog::AcceptSave;
    QString DefaultSuffix;
    bool Native = true;
    Qt::WindowModality Modality = Qt::NonModal;
    QRect Frame;
    QRect Screen;
    bool MainWindowTookTab = true;
};

// What the error box showed.
struct TBoxSeen {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    Qt::WindowModality Modality = Qt::NonModal;
};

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

class UnpackCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TTempDir> Dir;
    QStringList Reported; // errors handed to the application while the box is not wanted

    // A click on the button with the mouse, through the layer's dispatch point.
    void ClickButton() {
        QTest::mouseClick(static_cast<QPushButton*>(WidgetOf(Form->Button1)), Qt::LeftButton);
    }

    // Answers the file dialog: notes what it shows, types Text into its name box, presses Key.
    TModalDriver::TAnswer TypeIntoDialog(QString Text, TDialogSeen* Seen = nullptr,
                                         Qt::Key Key = Qt::Key_Return) {
        return [this, Text, Seen, Key](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            auto* Name = Dialog ? Dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!Name) {
                Reported << "expected the file dialog, got: " + Modal->windowTitle();
                Modal->close();
                return;
            }
            // A person types into the window that has the focus; Qt's completion of typed paths
            // relies on it.
            Dialog->activateWindow();
            if (!QTest::qWaitFor([Dialog] { return Dialog->isActiveWindow(); }))
                Reported << "the file dialog never became active";
            if (Seen) {
                Seen->Title = Dialog->windowTitle();
                Seen->NameFilters = Dialog->nameFilters();
                if (auto* Types = Dialog->findChild<QComboBox*>("fileTypeCombo"))
                    Seen->ShownFilter = Types->currentText();
                Seen->NameBox = Name->text();
                Seen->Folder = Dialog->directory().absolutePath();
                Seen->Mode = Dialog->fileMode();
                Seen->Accept = Dialog->acceptMode();
                Seen->DefaultSuffix = Dialog->defaultSuffix();
                Seen->Native = !Dialog->testOption(QFileDialog::DontUseNativeDialog);
                Seen->Modality = Dialog->windowModality();
                Seen->Frame = Dialog->frameGeometry();
                Seen->Screen = WidgetOf(Form.get())->screen()->availableGeometry();
                // Input for the main window goes nowhere while the dialog is up.
                QWidget* Main = WidgetOf(Form.get());
                QWidget* Before = Main->focusWidget();
                QTest::keyClick(Main->windowHandle(), Qt::Key_Tab);
                Seen->MainWindowTookTab = Main->focusWidget() != Before;
            }
            // Keys go in through the dialog's window, so that an open completion list gets them
            // first, as it does for a person.
            Name->setFocus();
            Name->clear();
            for (QChar Char : Text)
                QTest::keyClick(Dialog->windowHandle(), Char.toLatin1());
            QTest::keyClick(Dialog->windowHandle(), Key);
        };
    }

    TModalDriver::TAnswer ReadBoxAndPressEnter(TBoxSeen* Seen) {
        return [this, Seen](QWidget* Modal) {
            auto* Box = qobject_cast<QMessageBox*>(Modal);
            if (!Box) {
                Reported << "expected the error box, got: " + Modal->windowTitle();
                Modal->close();
                return;
            }
            Seen->Caption = Box->windowTitle();
            Seen->Text = Box->text();
            Seen->Icon = Box->icon();
            Seen->Buttons = Box->standardButtons();
            Seen->Modality = Box->windowModality();
            QTest::keyClick(Box, Qt::Key_Return);
        };
    }

    // Errors are recorded instead of boxed, for the tests that do not look at the box.
    void RecordErrors() {
        Application->SetOnException(
            [this](TObject*, const rtl::Exception& E) { Reported << Q(E.Message()); });
    }

    // Execute answers Path (or Cancel) without showing the dialog.
    static void Answer(std::optional<std::string> Path) {
        TOpenDialog::SetTestHook([Path](const TOpenDialog&) { return Path; });
    }

    void CheckDriverDone(const TModalDriver& Driver) {
        QCOMPARE(Driver.Unexpected(), QStringList());
        QCOMPARE(Driver.Pending(), 0);
    }

private slots:
    void initTestCase() { Application->Initialize(); }

    void init() {
        Dir = std::make_unique<TTempDir>();
        Form = std::make_unique<TForm1>();
        Reported.clear();
        Form->Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
    }

    void cleanup() {
        TOpenDialog::SetTestHook(nullptr);
        Application->SetOnException(nullptr);
        Form.reset();
        Dir.reset();
    }

    // The main path of a mistyped name, on the real dialog and the real box: the name is taken
    // as typed, the folder is made beside it, and the box explains. Long paths are taken too.
    void TypedNameOfAMissingArchive_data() {
        QTest::addColumn<QString>("SubFolder");
        QTest::newRow("short path") << "";
        QTest::newRow("path over 259 characters") << QString(60, 'd') + "/" + QString(60, 'e') +
                                                         "/" + QString(60, 'f') + "/" +
                                                         QString(60, 'g');
    }
    void TypedNameOfAMissingArchive() {
        QFETCH(QString, SubFolder);
        QString Folder = Q(Dir->Path());
        if (!SubFolder.isEmpty()) {
            Folder += "/" + SubFolder;
            QVERIFY(QDir().mkpath(Folder));
        }
        const QString Path = Folder + "/missing.snf";
        if (!SubFolder.isEmpty())
            QVERIFY(Path.size() > 259);

        TDialogSeen Dialog;
        TBoxSeen Box;
        TModalDriver Driver;
        Driver.Expect(TypeIntoDialog(Path, &Dialog));
        Driver.Expect(ReadBoxAndPressEnter(&Box));
        ClickButton();
        CheckDriverDone(Driver);
        QCOMPARE(Reported, QStringList());

        QCOMPARE(Q(Form->Edit1->Text()), Path);
        QCOMPARE(Q(Form->OpenDialog1->FileName()), Path);
        QVERIFY(QFileInfo(Path + "__").isDir());
        QCOMPARE(ListDir((Path + "__").toStdString()), std::vector<std::string>());
        QCOMPARE(Box.Text, "Cannot open file " + Path + ".");
        QCOMPARE(Box.Caption, Q(Application->Title()));
        QCOMPARE(Box.Icon, QMessageBox::Critical);
        QCOMPARE(Box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(Box.Modality, Qt::ApplicationModal);
        // The bar was never touched: the archive did not open.
        QCOMPARE(Form->ProgressBar1->Max(), 100);
        QCOMPARE(Form->ProgressBar1->Position(), 0);
    }

    // How the dialog comes up on the first click: its texts, its mode, modal and placed.
    void DialogShowsTheFilterAndTitle() {
        TDialogSeen Dialog;
        TModalDriver Driver;
        Driver.Expect(TypeIntoDialog("", &Dialog, Qt::Key_Escape));
        ClickButton();
        CheckDriverDone(Driver);
        QCOMPARE(Dialog.Title, QString("Выбор файла..."));
        QCOMPARE(Dialog.ShownFilter, QString("Архивы *.snf"));
        QCOMPARE(Dialog.NameFilters, QStringList("Архивы *.snf (*.snf)"));
        QCOMPARE(Dialog.NameBox, QString());
        QVERIFY(!Dialog.Native);
        QCOMPARE(Dialog.Mode, QFileDialog::AnyFile);
        QCOMPARE(Dialog.Accept, QFileDialog::AcceptOpen);
        QCOMPARE(Dialog.DefaultSuffix, QString());
        QCOMPARE(Dialog.Modality, Qt::ApplicationModal);
        QVERIFY(!Dialog.MainWindowTookTab);
        // Centred left to right, its top a third of the way down the spare height.
        const QRect& F = Dialog.Frame;
        const QRect& S = Dialog.Screen;
        QVERIFY2(qAbs(F.left() - (S.left() + (S.width() - F.width()) / 2)) <= 1,
                 qPrintable(QString("frame %1,%2 %3x%4 on %5x%6")
                                .arg(F.left())
                                .arg(F.top())
                                .arg(F.width())
                                .arg(F.height())
                                .arg(S.width())
                                .arg(S.height())));
        QVERIFY(qAbs(F.top() - (S.top() + (S.height() - F.height()) / 3)) <= 1);
    }

    // Cancel leaves everything as the last run left it, the dialog's file name included.
    void CancelChangesNothing() {
        const std::string Previous = Dir->Path("previous.snf");
        Form->OpenDialog1->SetFileName(Previous);
        Form->Edit1->SetText(Previous);
        Form->ProgressBar1->SetMax(10);
        Form->ProgressBar1->SetPosition(4);

        TModalDriver Driver;
        Driver.Expect(TypeIntoDialog(Q(Dir->Path("other.snf")), nullptr, Qt::Key_Escape));
        ClickButton();
        CheckDriverDone(Driver);

        QCOMPARE(Q(Form->OpenDialog1->FileName()), Q(Previous));
        QCOMPARE(Q(Form->Edit1->Text()), Q(Previous));
        QCOMPARE(Form->ProgressBar1->Min(), 0);
        QCOMPARE(Form->ProgressBar1->Max(), 10);
        QCOMPARE(Form->ProgressBar1->Position(), 4);
        QCOMPARE(ListDir(Dir->Path()), std::vector<std::string>());
        QCOMPARE(Reported, QStringList());
    }

    // The second click opens on the first archive, and a bare name typed there is taken in
    // that folder, as a full path.
    void SecondClickOpensOnTheFirstArchive() {
        const std::string First = Dir->Path("first.snf");
        WriteArchive(First, {HeadSize(1)}, "a");
        QVERIFY(QDir().mkdir(Q(Dir->Path("sub"))));
        const std::string Second = Dir->Path("sub/second.snf");
        WriteArchive(Second, {HeadSize(2), HeadSize(2) + 1}, "bc");

        TDialogSeen Again;
        TModalDriver Driver;
        Driver.Expect(TypeIntoDialog(Q(First)));
        Driver.Expect(TypeIntoDialog(Q(Dir->Path("sub")), &Again)); // a folder: it opens
        Driver.Expect(TypeIntoDialog("second.snf"));
        ClickButton();
        QCOMPARE(Q(Form->Edit1->Text()), Q(First));
        QCOMPARE(ReadFile(First + "__/1.wav"), std::string("a"));
        ClickButton();
        CheckDriverDone(Driver);
        QCOMPARE(Reported, QStringList());

        QCOMPARE(Again.NameBox, Q(First));
        QCOMPARE(Again.Folder, Q(Dir->Path()));
        QCOMPARE(Q(Form->Edit1->Text()), Q(Second));
        QCOMPARE(ReadFile(Second + "__/2.wav"), std::string("c"));
    }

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
            CheckDriverDone(Driver);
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

QTEST_MAIN(UnpackCommandTest)
#include "UnpackCommandTest.moc"
