// The window program's entry: read the command line, start Qt, show Form1 (opening the archives
// given) and run until it closes.
#include "rtl/ExeName.h"
#include "rtl/QuoteName.h"
#include "window/WindowArguments.h"
#include "window/qt/DestroyedWindowFilter.h"
#include "window/qt/Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSettings>
#include <QTimer>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <langinfo.h>

namespace {

// Help or the version that does not all reach stdout (a full disk, a closed pipe) is a failure.
int Say(const window::TWindowAnswer& Answer) {
    std::FILE* Stream = Answer.Error ? stderr : stdout;
    errno = 0;
    const bool Written = std::fputs(Answer.Text.c_str(), Stream) >= 0 && std::fflush(Stream) == 0;
    if (Written || Answer.Error)
        return Answer.Status;
    std::fprintf(stderr, "snf-unpack: write error%s%s\n", errno ? ": " : "",
                 errno ? std::strerror(errno) : "");
    return window::ExitFailed;
}

std::string_view Env(const char* Name) {
    const char* Value = std::getenv(Name);
    return Value ? Value : "";
}

// The platform Qt starts: the one asked for, else Wayland where the session says so, else X.
std::string QtPlatform() {
    const std::string_view Asked = Env("QT_QPA_PLATFORM");
    const bool Wayland = Env("XDG_SESSION_TYPE") == "wayland" || !Env("WAYLAND_DISPLAY").empty();
    return std::string(!Asked.empty() ? Asked : Wayland ? "wayland" : "xcb");
}

// The line for a display that does not open, naming X's DISPLAY or the platform; Wayland's
// plugin is a package of its own, which a session without X needs.
std::string NoDisplayLine() {
    if (const std::string Platform = QtPlatform(); !Platform.starts_with("xcb"))
        return "snf-unpack: cannot start Qt's platform " + rtl::QuoteName(Platform, true) +
               (Platform.starts_with("wayland")
                    ? ": install qt6-wayland, or set QT_QPA_PLATFORM=xcb to use X\n"
                    : "\n");
    const std::string Display(Env("DISPLAY"));
    return Display.empty()
               ? "snf-unpack: no display (DISPLAY is not set)\n"
               : "snf-unpack: cannot open display " + rtl::QuoteName(Display, true) + "\n";
}

// While Qt starts its messages wait, so that its fatal error (no display) becomes the one line
// and status 1 instead of an abort.
QtMessageHandler QtHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> Held;
void StartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Type != QtFatalMsg) {
        Held.emplace_back(Type, qFormatLogMessage(Type, Context, Message));
        return;
    }
    std::fputs(NoDisplayLine().c_str(), stderr);
    std::_Exit(window::ExitFailed);
}

// With no locale set the C library's charset is ASCII, and Xlib would write the legacy title
// (WM_NAME) as mojibake of our UTF-8 texts.
void UseUtf8Charset() {
    std::setlocale(LC_CTYPE, "");
    const std::string_view Charset = ::nl_langinfo(CODESET);
    if (Charset != "UTF-8" && Charset != "utf8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

// Everything lives on main's stack: when the X display goes away Qt calls exit() from inside its
// loop, which destroys statics, not these, so nothing is torn down under the running loop.
int main(int argc, char** argv) {
    const window::TWindowArguments Read = window::ReadWindowArguments({argv, argv + argc});
    if (const auto Answer = window::AnswerTo(Read))
        return Say(*Answer);
    // Qt reads no options of its own: it is given just the program's name.
    std::string Arg0 = rtl::ExeName().empty() ? std::string("snf-unpack") : rtl::ExeName();
    int Argc = 1;
    char* Argv[] = {Arg0.data(), nullptr};
    QtHandler = qInstallMessageHandler(StartMessage);
    QApplication App(Argc, Argv);
    qInstallMessageHandler(QtHandler);
    for (const auto& [Type, Message] : Held)
        QtHandler(Type, QMessageLogContext(), Message);
    UseUtf8Charset(); // after Qt, which sets the C library's locale from the environment
    // Wayland's app_id and X's WM_CLASS: the desktop entry's name and StartupWMClass.
    QCoreApplication::setApplicationName(QStringLiteral("org.snfunpack.SnfUnpack"));
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
    // The program keeps no settings; Qt's file dialog would store its last folder, but not here.
    for (auto Format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
    // The layout's "MS Sans Serif": Debian's fonts-wine has a free one with the same metrics.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
    TDestroyedWindowFilter WindowFilter;
    App.installNativeEventFilter(&WindowFilter);

    TForm1 Form1;
    Form1.show();
    // Without a window manager (and under some) a new window is not made active: Enter would miss.
    Form1.activateWindow();
    if (!Read.Archives.empty())
        QTimer::singleShot(0, &Form1, [&] { Form1.OpenFiles(Read.Archives); });
    return QApplication::exec();
}
