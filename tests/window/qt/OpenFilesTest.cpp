// Archives handed to the window at once, the two ways the program takes them: the command line's
// (Project1 hands them to OpenFiles once the window is up) and a drop on the window. Each is
// unpacked as if chosen in the dialog, a failure in the real error box; a drop holding anything
// but local files is refused whole.
#include "CommandTestBase.h"
#include "support/TestFiles.h"
#include "window/OpenDialog.h"
#include "window/shared/WindowScenarios.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <filesystem>

#include <sys/inotify.h>
#include <unistd.h>

using namespace snftest;

namespace {

// Whether anything opened one file since the watch began: the kernel queues the event as the
// open happens, so reading the queue afterwards misses none.
class TOpenWatch {
public:
    explicit TOpenWatch(const std::string& Path)
        : FQueue(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(FQueue, Path.c_str(), IN_OPEN);
    }
    ~TOpenWatch() { ::close(FQueue); }
    TOpenWatch(const TOpenWatch&) = delete;
    TOpenWatch& operator=(const TOpenWatch&) = delete;

    bool Opened() const {
        alignas(inotify_event) char Events[4096];
        return FQueue >= 0 && ::read(FQueue, Events, sizeof Events) > 0;
    }

private:
    int FQueue;
};

// A drop as Qt delivers it to the window: entering, moving over it, let go, with Shift held
// (a move, where the source offers one). Returns whether the window took the drag on entering
// and the drop itself, each as a copy.
std::pair<bool, bool> Drop(QWidget* Window, const QMimeData& Data) {
    const QPoint At = Window->rect().center();
    const Qt::DropActions Offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent Enter(At, Offered, &Data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(Window, &Enter);
    QDragMoveEvent Move(At, Offered, &Data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(Window, &Move);
    QDropEvent Dropped(At, Offered, &Data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(Window, &Dropped);
    const auto Copied = [](const QDropEvent& E) {
        return E.isAccepted() && E.dropAction() == Qt::CopyAction;
    };
    return {Copied(Enter) && Copied(Move), Copied(Dropped)};
}

// The URLs a file manager drags for Paths: each name's bytes percent-encoded, so that one that
// is not UTF-8 arrives as it is ("file:///tmp/bad%FF.snf").
QList<QUrl> LocalFiles(const std::vector<std::string>& Paths) {
    QList<QUrl> Urls;
    for (const std::string& Path : Paths)
        Urls << QUrl::fromEncoded(
            "file://" + QByteArray::fromStdString(Path).toPercentEncoding("/"), QUrl::StrictMode);
    return Urls;
}

} // namespace

class OpenFilesTest : public TCommandTestBase {
    Q_OBJECT

    // Hands Paths to the window as the command line does, or in a drop; returns once every
    // archive has been dealt with.
    void Open(bool ByDrop, const std::vector<std::string>& Paths) {
        if (!ByDrop)
            return Form->OpenFiles(Paths);
        QMimeData Data;
        Data.setUrls(LocalFiles(Paths));
        const std::string Before = Form->Edit1->text().toStdString();
        const auto [Taken, Dropped] = Drop(Form.get(), Data);
        QVERIFY(Taken);
        QVERIFY(Dropped);
        // The run waits until the drop has been delivered.
        QCOMPARE(Form->Edit1->text().toStdString(), Before);
        for (const std::string& Path : Paths)
            QVERIFY(!FileExists(Path + "__"));
        QCoreApplication::processEvents();
    }

    // Everything that must hold once Shown (a full path) was the last archive opened.
    void CheckReadyAfter(const std::string& Shown) {
        QCOMPARE(Form->Edit1->text(), Q(Shown));
        QCOMPARE(Form->OpenDialog1.FileName, Shown);
        QVERIFY(Form->isVisible());
        // The button works as ever, and the dialog starts on the last archive.
        std::string DialogStart;
        window::SetOpenDialogTestHook([&](const window::TOpenDialog& Dialog) {
            DialogStart = Dialog.FileName;
            return std::optional<std::string>();
        });
        QTRY_VERIFY(Form->Button1->hasFocus());
        QTest::keyClick(Form->Button1, Qt::Key_Space);
        QCOMPARE(DialogStart, Shown);
    }

private slots:
    void init() {
        SetUp();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    void cleanup() { TearDown(); }

    void OpenEachInTurn_data() {
        QTest::addColumn<int>("Scenario");
        QTest::addColumn<bool>("ByDrop");
        for (int I = 0; I < static_cast<int>(OpenScenarios.size()); ++I) {
            const std::string Name = OpenScenarios[static_cast<std::size_t>(I)].Name;
            QTest::newRow(("arguments: " + Name).c_str()) << I << false;
            QTest::newRow(("drop: " + Name).c_str()) << I << true;
        }
    }
    void OpenEachInTurn() {
        QFETCH(int, Scenario);
        QFETCH(bool, ByDrop);
        const TOpenScenario& Case = OpenScenarios[static_cast<std::size_t>(Scenario)];
        for (const std::string& Name : Case.Made)
            WriteRawArchive(Dir->Path(Name), PackedArchive(ThreeEntries));
        std::vector<std::string> Given;
        for (const std::string& Name : Case.Given)
            Given.push_back(Dir->Path(Name));
        // A picture a box would load for a name read as markup, where a relative one is looked
        // for: the working folder.
        WriteFile(Dir->Path(ProbeImage), "not drawn");
        const QString Was = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Q(Dir->Path())));
        const TOpenWatch Probe(Dir->Path(ProbeImage));
        std::vector<TBoxSeen> Boxes(Case.Boxes.size());
        {
            TModalDriver Driver;
            for (TBoxSeen& Box : Boxes)
                Driver.Expect(ReadBoxAndPressEnter(&Box));
            Open(ByDrop, Given);
            QVERIFY(DriverDone(Driver));
        }
        QDir::setCurrent(Was);
        QCOMPARE(Reported, QStringList());
        for (std::size_t I = 0; I < Boxes.size(); ++I) {
            QCOMPARE(Boxes[I].Text, Q(CannotOpenText(Dir->Path(Case.Boxes[I]))));
            QCOMPARE(Boxes[I].Format, Qt::PlainText);
            QCOMPARE(Boxes[I].LabelFormat, Qt::PlainText);
            QCOMPARE(Boxes[I].Icon, QMessageBox::Critical);
        }
        QVERIFY2(!Probe.Opened(), "the error box loaded a picture named in the archive's name");
        for (const std::string& Name : Case.Made) {
            QCOMPARE(ListDir(Dir->Path(Name) + "__"), EntryNames(ThreeEntries.size()));
            QCOMPARE(ReadFile(Dir->Path(Name) + "__/3.wav"), ThreeEntries[2]);
        }
        CheckReadyAfter(Dir->Path(Case.Shown));
    }

    // The runs let the window system in, so a drop can come during one: it waits its turn, and
    // its archive is unpacked once the run has ended, never inside it.
    void ADropDuringARunWaitsItsTurn() {
        const std::string First = Dir->Path("first.snf"), Dropped = Dir->Path("dropped.snf");
        WriteRawArchive(First, PackedArchive(ThreeEntries));
        WriteRawArchive(Dropped, PackedArchive(ThreeEntries));
        QMimeData Data;
        Data.setUrls(LocalFiles({Dropped}));
        TPaintRecorder Bar(*Form->ProgressBar1);
        Bar.Note = [&] { return " " + QFileInfo(Form->Edit1->text()).fileName(); };
        Bar.OnPaint = [&] {
            if (Bar.Painted.size() == 1)
                QVERIFY(Drop(Form.get(), Data).second);
        };
        RecordErrors();
        Form->OpenFiles({First});
        QTRY_COMPARE(Bar.Painted.size(), 6);
        QCOMPARE(Bar.Painted,
                 (QStringList{"1/3 first.snf", "2/3 first.snf", "3/3 first.snf", "1/3 dropped.snf",
                              "2/3 dropped.snf", "3/3 dropped.snf"}));
        QCOMPARE(Reported, QStringList());
        CheckReadyAfter(Dropped);
    }

    // A close asked for during the first of the archives given lets that run finish whole, then
    // closes the window: the archives still waiting are not unpacked behind it.
    void ACloseDuringARunEndsTheTurns() {
        const std::string First = Dir->Path("first.snf"), Second = Dir->Path("second.snf");
        WriteRawArchive(First, PackedArchive(ThreeEntries));
        WriteRawArchive(Second, PackedArchive(ThreeEntries));
        TPaintRecorder Bar(*Form->ProgressBar1);
        Bar.OnPaint = [&] {
            if (Bar.Painted.size() == 1)
                Form->close();
        };
        RecordErrors();
        Form->OpenFiles({First, Second});
        QCOMPARE(Bar.Painted, (QStringList{"1/3", "2/3", "3/3"}));
        QCOMPARE(ListDir(First + "__"), EntryNames(ThreeEntries.size()));
        QVERIFY(!FileExists(Second + "__"));
        QVERIFY(!Form->isVisible());
        QCOMPARE(Reported, QStringList());
    }

    // A name relative to the working folder is opened, and shown, by its full path, as the
    // dialog would give it.
    void RelativeNameIsMadeFull() {
        const std::string Full = Dir->Path("sub/a.snf");
        MakeDir(Dir->Path("sub"));
        WriteRawArchive(Full, PackedArchive(ThreeEntries));
        const QString Was = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Q(Dir->Path("sub"))));
        RecordErrors();
        Form->OpenFiles({"../sub/./a.snf"});
        QDir::setCurrent(Was);
        QCOMPARE(Reported, QStringList());
        QCOMPARE(ListDir(Full + "__"), EntryNames(ThreeEntries.size()));
        CheckReadyAfter(Full);
    }

    // The window refuses the drag as it enters (the cursor says no), and nothing is unpacked even
    // where the drop comes anyway.
    void RefusedDropsOpenNothing_data() {
        QTest::addColumn<int>("Kind");
        for (const TRefusedDrop& Case : RefusedDrops)
            QTest::newRow(Case.Name) << static_cast<int>(Case.Kind);
    }
    void RefusedDropsOpenNothing() {
        QFETCH(int, Kind);
        const std::string Archive = Dir->Path("a.snf");
        WriteRawArchive(Archive, PackedArchive(ThreeEntries));
        QMimeData Data;
        switch (static_cast<TDropKind>(Kind)) {
        case TDropKind::Folder:
            Data.setUrls(LocalFiles({Dir->Path()}));
            break;
        case TDropKind::Text:
            Data.setText(Q(Archive));
            break;
        case TDropKind::RemoteUrl:
            Data.setUrls({QUrl("https://example.org/a.snf")});
            break;
        case TDropKind::FileAndFolder:
            Data.setUrls(LocalFiles({Archive, Dir->Path()}));
            break;
        }
        RecordErrors();
        const auto [Taken, Dropped] = Drop(Form.get(), Data);
        QVERIFY(!Taken);
        QVERIFY(!Dropped);
        QCoreApplication::processEvents();
        QCOMPARE(Reported, QStringList());
        QCOMPARE(Form->Edit1->text(), QString());
        QCOMPARE(ListDir(Dir->Path()), std::vector<std::string>{"a.snf"});
    }

    // Qt hands a drag to the widget under it that takes drops, else to its parents: with no
    // control taking any, a drop anywhere on the window is the window's.
    void NoControlTakesDropsOfItsOwn() {
        QVERIFY(Form->acceptDrops());
        for (const QWidget* Control : Form->findChildren<QWidget*>())
            QVERIFY2(!Control->acceptDrops(), qPrintable(Control->objectName()));
    }
};

QTEST_MAIN(OpenFilesTest)
#include "OpenFilesTest.moc"
