#include "forms/Application.h"

#include "forms/ApplicationTexts.h"
#include "forms/Form.h"
#include "forms/qt/DestroyedWindowFilter.h"
#include "forms/qt/ModalWindows.h"
#include "forms/qt/NativeControl.h"

#include <QApplication>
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

} // namespace

// Never destroyed, on purpose. Qt ends the process with exit() from inside exec() when the X
// connection breaks; a static application object would then be destroyed by exit() and take
// the forms and QApplication down under the loop that is still running them. On the normal
// path Run lets the forms and the toolkit go itself, and what is left at exit stays reachable.
TApplication* const Application = new TApplication;

// What Initialize set up in the toolkit: its application object, when we started it rather
// than a test did, and the watch on our windows.
struct TApplication::TToolkit {
    int Argc = 1;
    std::string Arg0;
    char* Argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> App;
    // Declared after App: it leaves the application's filters before the application goes.
    TDestroyedWindowFilter WindowFilter;
};

TApplication::TApplication() : FTitle(TitleFromExeName(ExeName())) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    if (!FToolkit)
        FToolkit = std::make_unique<TToolkit>();
    if (!QCoreApplication::instance()) {
        // The program reads no command line; Qt is given just the program's name.
        FToolkit->Arg0 = ExeName().empty() ? std::string("snf-unpack") : ExeName();
        FToolkit->Argv[0] = FToolkit->Arg0.data();
        FToolkit->App = std::make_unique<QApplication>(FToolkit->Argc, FToolkit->Argv);
        UseUtf8Charset(); // after Qt, which sets the C library's locale from the environment
    }
    QCoreApplication::instance()->installNativeEventFilter(&FToolkit->WindowFilter);
    QGuiApplication::setDesktopFileName(QStringLiteral("snf-unpack"));
    // The program keeps no settings, but Qt's file dialog would store its last folder, view and
    // history in the user's configuration and start there next time. A settings path that can
    // be neither read nor written leaves it nothing to keep.
    for (auto Format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
    QFontDatabase::addApplicationFont(QString::fromLatin1(MsSansSerifFile));
}

void TApplication::Run() {
    if (FMainForm && !FTerminated) {
        FMainForm->Show();
        QApplication::exec();
    }
    // Forms and the toolkit go now, while Qt is whole; after main returns it is too late.
    FMainForm = nullptr;
    DestroyComponents();
    FToolkit.reset();
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::Terminate() {
    FTerminated = true;
    QCoreApplication::quit();
}

void TApplication::ShowException(const rtl::Exception& E) {
    QWidget* Parent = FMainForm ? FMainForm->Native().Widget() : nullptr;
    QMessageBox Box(QMessageBox::Critical, ToQString(FTitle), ToQString(ErrorBoxText(E.Message())),
                    QMessageBox::Ok, Parent);
    // Every window of the program waits for the box.
    Box.setWindowModality(Qt::ApplicationModal);
    const TActivationKeeper Keeper(Parent);
    Box.exec();
}

} // namespace forms
