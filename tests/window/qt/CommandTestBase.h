// What the unpack command's tests share: a fresh Form1 and folder per test, a click on the
// button, the dialog's test hook, and reading the real error box.
#pragma once

#include "ModalDriver.h"
#include "support/TempDir.h"
#include "window/qt/Unit1.h"

#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

inline QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

// Notes what a widget showed at each of its paints: What, then the note.
class TPaintRecorder : public QObject {
public:
    TPaintRecorder(QWidget& Widget, std::function<QString()> What) : FWhat(std::move(What)) {
        Widget.installEventFilter(this);
    }
    // A bar's paints as "Position/Max".
    explicit TPaintRecorder(TProgressBar& Bar)
        : TPaintRecorder(Bar,
                         [&Bar] { return QString("%1/%2").arg(Bar.Position()).arg(Bar.Max()); }) {}
    QStringList Painted;
    std::function<QString()> Note;
    std::function<void()> OnPaint;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            Painted << FWhat() + (Note ? Note() : QString());
            if (OnPaint)
                OnPaint();
        }
        return false;
    }

private:
    std::function<QString()> FWhat;
};

// What the error box showed.
struct TBoxSeen {
    QString Caption;
    QString Text;
    // How the box and the label that draws its text read that text: as markup or as it is.
    Qt::TextFormat Format = Qt::AutoText;
    Qt::TextFormat LabelFormat = Qt::AutoText;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    Qt::WindowModality Modality = Qt::NonModal;
};

class TCommandTestBase : public QObject {
protected:
    // For the test's init() (which then waits for the window) and cleanup().
    void SetUp();
    void TearDown();

    // A click on the button with the mouse.
    void ClickButton();

    // Errors are recorded in Reported instead of boxed, for tests that do not look at the box.
    void RecordErrors();

    // The dialog answers Path (or Cancel) without showing up.
    static void Answer(std::optional<std::string> Path);

    // Notes what the error box shows and presses Enter in it.
    TModalDriver::TAnswer ReadBoxAndPressEnter(TBoxSeen* Seen);

    // Nothing unexpected came up and nothing expected failed to.
    static bool DriverDone(const TModalDriver& Driver);

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<snftest::TTempDir> Dir;
    QStringList Reported; // errors, and answers that met the wrong window
};
