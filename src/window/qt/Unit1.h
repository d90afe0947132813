// The main window: the button that starts an unpack, the path it works on, and its progress,
// built from Form1's stored layout (window/Layout.h) in plain Qt widgets.
#pragma once

#include "rtl/Exception.h"
#include "window/Layout.h"
#include "window/OpenDialog.h"
#include "window/qt/EditBox.h"
#include "window/qt/ProgressBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class TForm1 : public QWidget {
public:
    explicit TForm1(QWidget* Parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    TEditBox* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    window::TOpenDialog OpenDialog1;

    // Asks for an archive in OpenDialog1 and unpacks it (UnpackFile).
    void Button1Click();
    // Unpacks each archive in turn, as if it had been chosen in the dialog: the command line's,
    // a drop's. A relative path is taken from the working folder.
    void OpenFiles(const std::vector<std::string>& Paths);

    // FOR TESTS: when set, gets each failure instead of the error box.
    std::function<void(const rtl::Exception&)> OnError;

protected:
    // A new font moves and sizes the controls by the text height it draws.
    void changeEvent(QEvent* Event) override;
    // A close asked for during a command (see Guarded) is carried out once it has ended.
    void closeEvent(QCloseEvent* Event) override;
    // Local files dropped anywhere on the window are opened (OpenFiles); a drop holding
    // anything else (a folder, text, a remote URL) is refused whole.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void PlaceControls();
    // Unpacks the archive at the full path Path beside itself, the bar following; the path is
    // shown in Edit1, with the whole window on screen, and becomes the dialog's next start.
    void UnpackFile(const std::string& Path);
    // The one place the window catches and the one place a command starts. A failure of Step is
    // shown in the error box (or handed to OnError), and never reaches Qt's event loop. A step
    // asked for during another (a drop or an archive given, delivered while a run lets the
    // window system in) waits its turn; a close asked for meanwhile ends the turns.
    void Guarded(std::function<void()> Step);
    void ShowError(const rtl::Exception& E);

    // The controls above, in the order of Form1Layout.Controls.
    std::array<QWidget*, window::Form1Layout.Controls.size()> FControls{};
    std::deque<std::function<void()>> FSteps; // waiting their turn
    bool FBusy = false;                       // within Guarded
    bool FCloseAsked = false;                 // during it
};
