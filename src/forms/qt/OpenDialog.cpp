#include "forms/OpenDialog.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/qt/ModalWindows.h"
#include "forms/qt/NativeControl.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace forms {

namespace {

// "Archives *.snf|*.snf" becomes Qt's "Archives *.snf (*.snf)"; Qt separates masks by blanks
// where the filter string uses ";".
QStringList NameFilters(const std::string& Filter) {
    const QStringList Parts = ToQString(Filter).split(QLatin1Char('|'));
    QStringList Filters;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        QString Masks = Parts[I + 1];
        Masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        Filters << Parts[I] + QStringLiteral(" (") + Masks.simplified() + QLatin1Char(')');
    }
    return Filters;
}

// The program's main window; a form not created through the application (as in tests) stands
// in with the form that owns the dialog.
QWidget* MainWindow(const TOpenDialog& Dialog) {
    if (TForm* Main = Application->MainForm())
        return Main->Native().Widget();
    if (auto* Owner = dynamic_cast<TForm*>(Dialog.Owner()))
        return Owner->Native().Widget();
    return nullptr;
}

// Centred from left to right on the main window's monitor, the top a third of the way down the
// height the monitor has to spare. The dialog's frame is not known before it is shown; the
// main window's frame is the best guess for it.
void Place(QDialog& Dialog, QWidget* Main) {
    QScreen* Screen = Main ? Main->screen() : QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Area = Screen->availableGeometry();
    Dialog.adjustSize();
    QSize Outer = Dialog.size();
    if (Main && Main->isVisible())
        Outer += Main->frameGeometry().size() - Main->size();
    Dialog.move(Area.left() + (Area.width() - Outer.width()) / 2,
                Area.top() + (Area.height() - Outer.height()) / 3);
}

} // namespace

std::optional<std::string> TOpenDialog::ShowDialog() const {
    QWidget* Main = MainWindow(*this);
    QFileDialog Dialog(Main);
    // Qt's own dialog looks and behaves the same on every desktop; a desktop's dialog would
    // bring its own rules for missing files and typed names.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The file-type list shows each description as given, without Qt's "(*.snf)" after it.
    Dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Any name is taken, existing or not, and never asks about replacing; a typed folder name
    // opens that folder.
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setWindowTitle(ToQString(FTitle));
    Dialog.setNameFilters(NameFilters(FFilter));
    if (!FFileName.empty()) {
        // Opens the last choice's folder; the name box then shows its full path.
        Dialog.selectFile(ToQString(FFileName));
        if (auto* Name = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            Name->setText(ToQString(FFileName));
    }
    // Every window of the program waits for the dialog.
    Dialog.setWindowModality(Qt::ApplicationModal);
    Place(Dialog, Main);
    const TActivationKeeper Keeper(Main);
    const bool Accepted = Dialog.exec() == QDialog::Accepted;
    const QStringList Chosen = Dialog.selectedFiles();
    if (!Accepted || Chosen.isEmpty())
        return std::nullopt;
    return FromQString(Chosen.first());
}

} // namespace forms
