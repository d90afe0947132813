// The file-open dialog as a person meets it, driven for real: typed names, Enter, Escape; its
// texts, mode, modality and place; and the real error box after a mistyped name.
#include "CommandTestBase.h"
#include "support/TestFiles.h"
#include "window/shared/WindowScenarios.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

using namespace snftest;

namespace {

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

} // namespace

class OpenDialogTest : public TCommandTestBase {
    Q_OBJECT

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
                Seen->Screen = Form.get()->screen()->availableGeometry();
                // Input for the main window goes nowhere while the dialog is up.
                QWidget* Main = Form.get();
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

private slots:
    void init() {
        SetUp();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    void cleanup() { TearDown(); }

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
        QVERIFY(DriverDone(Driver));
        QCOMPARE(Reported, QStringList());

        QCOMPARE(Form->Edit1->text(), Path);
        QCOMPARE(Q(Form->OpenDialog1.FileName), Path);
        QVERIFY(QFileInfo(Path + "__").isDir());
        QCOMPARE(ListDir((Path + "__").toStdString()), std::vector<std::string>());
        QCOMPARE(Box.Text, Q(CannotOpenText(Path.toStdString())));
        QCOMPARE(Box.Caption, QString("app_dialog_tests"));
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
        QVERIFY(DriverDone(Driver));
        QCOMPARE(Dialog.Title, Q(DialogTitle));
        QCOMPARE(Dialog.ShownFilter, Q(DialogShownFilter));
        QCOMPARE(Dialog.NameFilters, QStringList(Q(DialogShownFilter) + " (*.snf)"));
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
        QVERIFY2(qAbs(F.left() - DialogLeft(S.left(), S.width(), F.width())) <=
                     DialogPlacementSlack,
                 qPrintable(QString("frame %1,%2 %3x%4 on %5x%6")
                                .arg(F.left())
                                .arg(F.top())
                                .arg(F.width())
                                .arg(F.height())
                                .arg(S.width())
                                .arg(S.height())));
        QVERIFY(qAbs(F.top() - DialogTop(S.top(), S.height(), F.height())) <= DialogPlacementSlack);
    }

    // Cancel leaves everything as the last run left it, the dialog's file name included.
    void CancelChangesNothing() {
        const std::string Previous = Dir->Path("previous.snf");
        Form->OpenDialog1.FileName = Previous;
        Form->Edit1->SetText(Q(Previous));
        Form->ProgressBar1->SetMax(10);
        Form->ProgressBar1->SetPosition(4);

        TModalDriver Driver;
        Driver.Expect(TypeIntoDialog(Q(Dir->Path("other.snf")), nullptr, Qt::Key_Escape));
        ClickButton();
        QVERIFY(DriverDone(Driver));

        QCOMPARE(Q(Form->OpenDialog1.FileName), Q(Previous));
        QCOMPARE(Form->Edit1->text(), Q(Previous));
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
        QCOMPARE(Form->Edit1->text(), Q(First));
        QCOMPARE(ReadFile(First + "__/1.wav"), std::string("a"));
        ClickButton();
        QVERIFY(DriverDone(Driver));
        QCOMPARE(Reported, QStringList());

        QCOMPARE(Again.NameBox, Q(First));
        QCOMPARE(Again.Folder, Q(Dir->Path()));
        QCOMPARE(Form->Edit1->text(), Q(Second));
        QCOMPARE(ReadFile(Second + "__/2.wav"), std::string("c"));
    }
};

QTEST_MAIN(OpenDialogTest)
#include "OpenDialogTest.moc"
