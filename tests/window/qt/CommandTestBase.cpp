/*
 * Gives each test a new window and folder; the test picks the dialog's answer and where errors go,
 * then clicks.
 */
#include "CommandTestBase.h"

#include "window/OpenDialog.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTest>

void TCommandTestBase::SetUp() {
    // A missing font file only makes this return -1; the test goes on without it.
    QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf");
    Dir = std::make_unique<snftest::TTempDir>();
    Form = std::make_unique<TForm1>();
    Reported.clear();
    Form->show();
}

void TCommandTestBase::TearDown() {
    // The hook belongs to no form, so left set it would answer the next test's dialog too.
    window::SetOpenDialogTestHook(nullptr);
    Form.reset();
    Dir.reset();
}

void TCommandTestBase::ClickButton() {
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
}

void TCommandTestBase::RecordErrors() {
    Form->OnError = [this](const rtl::Exception& E) { Reported << Q(E.Message()); };
}

void TCommandTestBase::Answer(std::optional<std::string> Path) {
    // Path is copied into the hook, which gives the same answer at each click until replaced or
    // cleared.
    window::SetOpenDialogTestHook([Path](const window::TOpenDialog&) { return Path; });
}

// Seen is filled only when the answer runs, so it must outlive the click.
TModalDriver::TAnswer TCommandTestBase::ReadBoxAndPressEnter(TBoxSeen* Seen) {
    return [this, Seen](QWidget* Modal) {
        auto* Box = qobject_cast<QMessageBox*>(Modal);
        if (!Box) {
            Reported << "expected the error box, got: " + Modal->windowTitle();
            // Closed so that its modal loop cannot hold up the test; the note in Reported remains.
            Modal->close();
            return;
        }
        Seen->Caption = Box->windowTitle();
        Seen->Text = Box->text();
        Seen->Format = Box->textFormat();
        if (const auto* Label = Box->findChild<QLabel*>("qt_msgbox_label"))
            Seen->LabelFormat = Label->textFormat();
        Seen->Icon = Box->icon();
        Seen->Buttons = Box->standardButtons();
        Seen->Modality = Box->windowModality();
        // Enter comes last, once everything has been read from the open box.
        QTest::keyClick(Box, Qt::Key_Return);
    };
}

bool TCommandTestBase::DriverDone(const TModalDriver& Driver) {
    if (!Driver.Unexpected().isEmpty())
        qWarning() << "closed unexpected windows:" << Driver.Unexpected();
    return Driver.Unexpected().isEmpty() && Driver.Pending() == 0;
}
