// The main window: the button that starts an unpack, the path it works on, and its progress,
// built from Form1's stored layout (window/Layout.h) in plain Qt widgets.
#pragma once

#include "rtl/Exception.h"
#include "window/OpenDialog.h"
#include "window/qt/EditBox.h"
#include "window/qt/ProgressBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

class TForm1 : public QWidget {
public:
    explicit TForm1(QWidget* Parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    TEditBox* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    window::TOpenDialog OpenDialog1;

    // Asks for an archive and unpacks it beside itself, the bar following. The one place the
    // window catches: a failure is shown in the error box (or handed to OnError), and never
    // reaches Qt's event loop.
    void Button1Click();

    // FOR TESTS: when set, gets each failure instead of the error box.
    std::function<void(const rtl::Exception&)> OnError;

protected:
    // A new font moves and sizes the controls by the text height it draws.
    void changeEvent(QEvent* Event) override;

private:
    void PlaceControls();
    void ShowError(const rtl::Exception& E);
};
