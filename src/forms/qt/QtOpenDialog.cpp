#include "forms/qt/QtOpenDialog.h"

#include "forms/DialogPlacement.h"
#include "forms/qt/ModalWindows.h"
#include "forms/qt/QtControl.h"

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

// The dialog's frame is not known before it is shown; the main window's frame is the best
// guess for it.
void Place(QDialog& Dialog, QWidget* Main) {
    QScreen* Screen = Main ? Main->screen() : QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Area = Screen->availableGeometry();
    Dialog.adjustSize();
    QSize Outer = Dialog.size();
    if (Main && Main->isVisible())
        Outer += Main->frameGeometry().size() - Main->size();
    const TPoint Corner = PlaceDialog({Area.left(), Area.top(), Area.width(), Area.height()},
                                      {Outer.width(), Outer.height()});
    Dialog.move(Corner.X, Corner.Y);
}

} // namespace

std::optional<std::string> ShowQtOpenDialog(QWidget* Main, const TOpenDialogOptions& Options) {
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
    Dialog.setWindowTitle(ToQString(Options.Title));
    Dialog.setNameFilters(NameFilters(Options.Filter));
    if (!Options.FileName.empty()) {
        // Opens the last choice's folder; the name box then shows its full path.
        Dialog.selectFile(ToQString(Options.FileName));
        if (auto* Name = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            Name->setText(ToQString(Options.FileName));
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
