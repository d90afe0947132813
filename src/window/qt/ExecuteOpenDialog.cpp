#include "window/qt/ExecuteOpenDialog.h"

#include "window/WindowRules.h"
#include "window/qt/ModalWindows.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace {

// "Archives *.snf|*.snf;*.SNF" becomes Qt's "Archives *.snf (*.snf *.SNF)".
QStringList NameFilters(const std::string& Filter) {
    QStringList Filters;
    for (const window::TFileType& Type : window::FileTypes(Filter)) {
        QStringList Masks;
        for (const std::string& Mask : Type.Masks)
            Masks << QString::fromStdString(Mask).trimmed();
        Filters << QString::fromStdString(Type.Description) + " (" + Masks.join(' ') + ')';
    }
    return Filters;
}

// The dialog's frame is not known before it is shown; the main window's is the best guess.
void Place(QDialog& Dialog, QWidget* Owner) {
    QScreen* Screen = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Area = Screen->availableGeometry();
    Dialog.adjustSize();
    QSize Outer = Dialog.size();
    if (Owner && Owner->isVisible())
        Outer += Owner->frameGeometry().size() - Owner->size();
    const window::TPoint Corner = window::PlaceDialog(
        {Area.left(), Area.top(), Area.width(), Area.height()}, Outer.width(), Outer.height());
    Dialog.move(Corner.X, Corner.Y);
}

} // namespace

bool ExecuteOpenDialog(window::TOpenDialog& Settings, QWidget* Owner) {
    if (const std::optional<bool> Answer = window::AskOpenDialogTestHook(Settings))
        return *Answer;
    QFileDialog Dialog(Owner);
    // Qt's own dialog behaves the same on every desktop, typed and missing names included.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The file-type list shows each description as given, without Qt's "(*.snf)" after it.
    Dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Any name is taken, existing or not, without asking; a typed folder name opens the folder.
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setWindowTitle(QString::fromStdString(Settings.Title));
    Dialog.setNameFilters(NameFilters(Settings.Filter));
    if (!Settings.FileName.empty()) {
        // Opens the last choice's folder; the name box then shows its full path.
        const QString Last = QString::fromStdString(Settings.FileName);
        Dialog.selectFile(Last);
        if (auto* Name = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            Name->setText(Last);
    }
    // Every window of the program waits for the dialog.
    Dialog.setWindowModality(Qt::ApplicationModal);
    Place(Dialog, Owner);
    const TActivationKeeper Keeper(Owner);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return false;
    Settings.FileName = Dialog.selectedFiles().first().toStdString();
    return true;
}
