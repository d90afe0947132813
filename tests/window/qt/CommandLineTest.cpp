// The built program run as a process, for what it answers before any window: help, version, a
// wrong option, and no display to open (one line and status 1, never Qt's abort). What it
// echoes is quoted as the command line's names are.
#include <QProcess>
#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void Answers_data() {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<QStringList>("Environment"); // NAME=VALUE, set on top of no display
        QTest::addColumn<int>("Status");
        QTest::addColumn<QString>("FirstLineOut");
        QTest::addColumn<QString>("Err");
        const QString Usage = "Usage: snf-unpack [ARCHIVE]...";
        QTest::newRow("--help") << QStringList{"--help"} << QStringList() << 0 << Usage << "";
        QTest::newRow("-h after an archive")
            << QStringList{"a.snf", "-h"} << QStringList() << 0 << Usage << "";
        QTest::newRow("--version")
            << QStringList{"--version"} << QStringList() << 0 << "snf-unpack " SNF_VERSION << "";
        QTest::newRow("unknown option")
            << QStringList{"a.snf", "--bogus", "--help"} << QStringList() << 2 << ""
            << "snf-unpack: unknown option '--bogus' (see --help)\n";
        QTest::newRow("unknown short option") << QStringList{"-x"} << QStringList() << 2 << ""
                                              << "snf-unpack: unknown option '-x' (see --help)\n";
        // What the program echoes reaches a terminal quoted, as snfsplit's names do.
        QTest::newRow("unknown option holding an escape")
            << QStringList{"--\033[31mred"} << QStringList() << 2 << ""
            << "snf-unpack: unknown option '--'$'\\033''[31mred' (see --help)\n";
        QTest::newRow("empty name") << QStringList{"a.snf", ""} << QStringList() << 2 << ""
                                    << "snf-unpack: an archive's name is empty (see --help)\n";
        const QString Unset = "snf-unpack: no display (DISPLAY is not set)\n";
        QTest::newRow("no display: DISPLAY not set")
            << QStringList() << QStringList() << 1 << "" << Unset;
        QTest::newRow("-- ends the options")
            << QStringList{"--", "--help", "-x"} << QStringList() << 1 << "" << Unset;
        QTest::newRow("no display: nothing at DISPLAY")
            << QStringList{"a.snf"} << QStringList{"DISPLAY=:65000"} << 1 << ""
            << "snf-unpack: cannot open display ':65000'\n";
        QTest::newRow("no display: DISPLAY holding an escape")
            << QStringList() << QStringList{"DISPLAY=:65000\033]0;owned\007"} << 1 << ""
            << "snf-unpack: cannot open display ':65000'$'\\033'']0;owned'$'\\a'\n";
        // Another platform than X fails inside Qt: its fatal error is turned into the line.
        QTest::newRow("no platform to start")
            << QStringList() << QStringList{"QT_QPA_PLATFORM=bogus"} << 1 << ""
            << "snf-unpack: cannot start Qt's platform 'bogus'\n";
        // Wayland's plugin is a package of its own: the line says what to do.
        const QString NoWayland = "snf-unpack: cannot start Qt's platform 'wayland': install "
                                  "qt6-wayland, or set QT_QPA_PLATFORM=xcb to use X\n";
        QTest::newRow("no Wayland: a Wayland session")
            << QStringList()
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=/nonexistent/wayland-0"}
            << 1 << "" << NoWayland;
        QTest::newRow("no Wayland: a Wayland display only")
            << QStringList() << QStringList{"WAYLAND_DISPLAY=/nonexistent/wayland-0"} << 1 << ""
            << NoWayland;
        QTest::newRow("no platform to start, its name holding an escape")
            << QStringList() << QStringList{"QT_QPA_PLATFORM=bogus\033[2J"} << 1 << ""
            << "snf-unpack: cannot start Qt's platform 'bogus'$'\\033''[2J'\n";
    }
    void Answers() {
        QFETCH(QStringList, Arguments);
        QFETCH(QStringList, Environment);
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        for (const char* Name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            Env.remove(Name);
        for (const QString& Setting : Environment)
            Env.insert(Setting.section('=', 0, 0), Setting.section('=', 1));
        QProcess Program;
        Program.setProcessEnvironment(Env);
        Program.start(SNF_UNPACK, Arguments);
        QVERIFY(Program.waitForFinished(30000));
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QTEST(Program.exitCode(), "Status");
        const QString Out = QString::fromUtf8(Program.readAllStandardOutput());
        QTEST(Out.section('\n', 0, 0), "FirstLineOut");
        QTEST(QString::fromUtf8(Program.readAllStandardError()), "Err");
    }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
