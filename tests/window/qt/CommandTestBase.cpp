#include "CommandTestBase.h"

#include "forms/Application.h"

#include <QPushButton>
#include <QTest>

using namespace forms;

void TCommandTestBase::SetUp() {
    Dir = std::make_unique<snftest::TTempDir>();
    Form = std::make_unique<TForm1>();
    Reported.clear();
    Form->Show();
}

void TCommandTestBase::TearDown() {
    TOpenDialog::SetTestHook(nullptr);
    Application->SetOnException(nullptr);
    Form.reset();
    Dir.reset();
}

void TCommandTestBase::ClickButton() {
    QTest::mouseClick(static_cast<QPushButton*>(WidgetOf(Form->Button1)), Qt::LeftButton);
}

void TCommandTestBase::RecordErrors() {
    Application->SetOnException(
        [this](TObject*, const rtl::Exception& E) { Reported << Q(E.Message()); });
}

void TCommandTestBase::Answer(std::optional<std::string> Path) {
    TOpenDialog::SetTestHook([Path](const TOpenDialog&) { return Path; });
}

TModalDriver::TAnswer TCommandTestBase::ReadBoxAndPressEnter(TBoxSeen* Seen) {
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

bool TCommandTestBase::DriverDone(const TModalDriver& Driver) {
    if (!Driver.Unexpected().isEmpty())
        qWarning() << "closed unexpected windows:" << Driver.Unexpected();
    return Driver.Unexpected().isEmpty() && Driver.Pending() == 0;
}
