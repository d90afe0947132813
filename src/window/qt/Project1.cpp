// The window program's entry: start Qt, show Form1, run until it closes.
#include "rtl/ExeName.h"
#include "window/qt/DestroyedWindowFilter.h"
#include "window/qt/Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSettings>

#include <clocale>
#include <string>
#include <string_view>

#include <langinfo.h>

namespace {

// With no locale set (a fresh machine, a container, a service) the C library's charset is
// ASCII, and Xlib writes the legacy window titles that some desktops and tools still read
// (WM_NAME) as mojibake of our UTF-8 texts. The C library is told the truth: UTF-8.
void UseUtf8Charset() {
    std::setlocale(LC_CTYPE, "");
    const std::string_view Charset = ::nl_langinfo(CODESET);
    if (Charset != "UTF-8" && Charset != "utf8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

// Everything lives on main's stack: when the X display goes away Qt ends the process with
// exit() from inside its event loop, which destroys statics, not these, so nothing is torn
// down under the loop that still runs them.
int main() {
    // The program reads no command line; Qt is given just the program's name.
    std::string Arg0 = rtl::ExeName().empty() ? std::string("snf-unpack") : rtl::ExeName();
    int Argc = 1;
    char* Argv[] = {Arg0.data(), nullptr};
    QApplication App(Argc, Argv);
    UseUtf8Charset(); // after Qt, which sets the C library's locale from the environment
    QGuiApplication::setDesktopFileName(QStringLiteral("snf-unpack"));
    // The program keeps no settings, but Qt's file dialog would store its last folder, view and
    // history in the user's configuration and start there next time. A settings path that can
    // be neither read nor written leaves it nothing to keep.
    for (auto Format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
    // The layout names "MS Sans Serif", which Linux lacks; Debian's fonts-wine ships a free one
    // with the same metrics. Without it the system's sans serif stands in, drawing wider text.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    TDestroyedWindowFilter WindowFilter;
    App.installNativeEventFilter(&WindowFilter);

    TForm1 Form1;
    Form1.show();
    // Without a window manager (and under some) a new window is not made active by itself, and
    // the button would not answer Enter until clicked.
    Form1.activateWindow();
    return QApplication::exec();
}
