// Form1, the window program's one window, in plain Qt widgets from window::Form1Layout.
#pragma once

#include "rtl/Exception.h"
#include "window/CommandTurns.h"
#include "window/Layout.h"
#include "window/OpenDialog.h"
#include "window/qt/EditBox.h"
#include "window/qt/ProgressBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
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
    // Unpacks each archive given (the command line's, a drop's) in turn, as if chosen in the
    // dialog; a relative path is taken from the working folder.
    void OpenFiles(const std::vector<std::string>& Paths);

    // FOR TESTS: when set, gets each failure instead of the error box.
    std::function<void(const rtl::Exception&)> OnError;

protected:
    void changeEvent(QEvent* Event) override;     // a new font places the controls
    void closeEvent(QCloseEvent* Event) override; // during a command: once it has ended
    // Local files dropped anywhere are opened; a drop holding anything else is refused whole.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void PlaceControls();
    // Unpacks the archive at the full path Path beside itself, shown in Edit1, the bar following.
    void UnpackFile(const std::string& Path);
    void RunTurns(); // the commands added to FTurns
    void ShowError(const rtl::Exception& E);

    // The controls above, in the order of Form1Layout.Controls.
    std::array<QWidget*, window::Form1Layout.Controls.size()> FControls{};
    window::TCommandTurns FTurns{[this](const rtl::Exception& E) { ShowError(E); }};
};
