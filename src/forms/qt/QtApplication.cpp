#include "forms/qt/QtApplication.h"

#include "forms/NativeForm.h"
#include "forms/qt/ModalWindows.h"
#include "forms/qt/QtControl.h"
#include "forms/qt/QtOpenDialog.h"
#include "rtl/ExeName.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QSettings>

#include <clocale>
#include <string_view>

#include <langinfo.h>

namespace forms {

namespace {

// Layouts name "MS Sans Serif"; Linux has no such font, but Debian's fonts-wine ships a free
// one with the same metrics. Without it Qt's fallback (the system sans serif) draws wider text.
constexpr const char* MsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// With no locale set (a fresh machine, a container, a service) the C library's charset is
// ASCII, and Xlib writes the legacy window titles that some desktops and tools still read
// (WM_NAME) as mojibake of our UTF-8 texts. The C library is told the truth: UTF-8.
void UseUtf8Charset() {
    std::setlocale(LC_CTYPE, "");
    const std::string_view Charset = ::nl_langinfo(CODESET);
    if (Charset != "UTF-8" && Charset != "utf8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

QWidget* WindowOf(INativeForm* Form) {
    return Form ? WidgetOf(*Form) : nullptr;
}

} // namespace

void TQtApplication::Initialize() {
    if (!QCoreApplication::instance()) {
        // The program reads no command line; Qt is given just the program's name.
        FArg0 = rtl::ExeName().empty() ? std::string("snf-unpack") : rtl::ExeName();
        FArgv[0] = FArg0.data();
        FApp = std::make_unique<QApplication>(FArgc, FArgv);
        UseUtf8Charset(); // after Qt, which sets the C library's locale from the environment
    }
    QCoreApplication::instance()->installNativeEventFilter(&FWindowFilter);
    QGuiApplication::setDesktopFileName(QStringLiteral("snf-unpack"));
    // The program keeps no settings, but Qt's file dialog would store its last folder, view and
    // history in the user's configuration and start there next time. A settings path that can
    // be neither read nor written leaves it nothing to keep.
    for (auto Format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
    QFontDatabase::addApplicationFont(QString::fromLatin1(MsSansSerifFile));
}

void TQtApplication::Run() {
    QApplication::exec();
}

void TQtApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TQtApplication::Quit() {
    QCoreApplication::quit();
}

void TQtApplication::ShowErrorBox(INativeForm* Owner, const std::string& Title,
                                  const std::string& Text) {
    QWidget* Parent = WindowOf(Owner);
    QMessageBox Box(QMessageBox::Critical, ToQString(Title), ToQString(Text), QMessageBox::Ok,
                    Parent);
    // Every window of the program waits for the box.
    Box.setWindowModality(Qt::ApplicationModal);
    const TActivationKeeper Keeper(Parent);
    Box.exec();
}

std::optional<std::string> TQtApplication::ShowOpenDialog(INativeForm* Owner,
                                                          const TOpenDialogOptions& Options) {
    return ShowQtOpenDialog(WindowOf(Owner), Options);
}

} // namespace forms
