// The application title taken from the executable's name, and the error box's wording.
#include "forms/ApplicationTexts.h"

#include <QTest>

using namespace forms;

// Each slot pairs with the one of the same name plus _data, which Qt Test runs first to fill the
// table; QFETCH then reads the columns by name, so the names in addColumn and QFETCH must match.
class ApplicationTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Together the rows fix the order of steps: the folder goes first, then the rest is cut at its
    // first dot, then letters after the first are lowered. So SNF.Unpack.EXE becomes SNF and then
    // Snf, while the dot in /a.b/ cuts nothing.
    void TitleFromExeName_data() {
        QTest::addColumn<QString>("Path");
        QTest::addColumn<QString>("Title");
        QTest::newRow("all caps, two dots") << "/opt/x/SNF.Unpack.EXE"
                                            << "Snf";
        QTest::newRow("the installed program") << "/usr/bin/snf-unpack"
                                               << "snf-unpack";
        QTest::newRow("first letter kept") << "/p/Project1"
                                           << "Project1";
        QTest::newRow("later letters lowered") << "/p/aBC.x"
                                               << "abc";
        QTest::newRow("dot in the folder only") << "/a.b/Tool"
                                                << "Tool";
        QTest::newRow("no folder") << "Prog.bin"
                                   << "Prog";
        QTest::newRow("name starts with a dot") << "/p/.hidden"
                                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void TitleFromExeName() {
        QFETCH(QString, Path);
        QFETCH(QString, Title);
        QCOMPARE(QString::fromStdString(forms::TitleFromExeName(Path.toStdString())), Title);
    }

    // The rows pin a comparison, not a list of punctuation: a period is added only when the last
    // byte is above '.' (0x2E). So '-' (0x2D) and a newline get none, while '/' (0x2F) and even
    // '?' (0x3F) do.
    void ErrorBoxText_data() {
        QTest::addColumn<QString>("Message");
        QTest::addColumn<QString>("Shown");
        QTest::newRow("plain") << "Stream read error"
                               << "Stream read error.";
        QTest::newRow("ends with a path") << "Cannot open file /a/b.snf"
                                          << "Cannot open file /a/b.snf.";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("period") << "Done."
                                << "Done.";
        QTest::newRow("exclamation") << "Oops!"
                                     << "Oops!";
        QTest::newRow("hyphen, just below the period") << "a-"
                                                       << "a-";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("slash, just above the period") << "a/"
                                                      << "a/.";
        QTest::newRow("question mark") << "why?"
                                       << "why?.";
        QTest::newRow("newline") << "line\n"
                                 << "line\n";
        // The last UTF-8 byte here is 0xBB, which counts as above '.' only if bytes are compared
        // as unsigned.
        QTest::newRow("non-ASCII letter") << "файл"
                                          << "файл.";
    }
    void ErrorBoxText() {
        QFETCH(QString, Message);
        QFETCH(QString, Shown);
        QCOMPARE(QString::fromStdString(forms::ErrorBoxText(Message.toStdString())), Shown);
    }
};

QTEST_GUILESS_MAIN(ApplicationTextsTest)
#include "ApplicationTextsTest.moc"
