// Form1 as the program shows it: every control at its place with its settings, the window's
// settings, what assistive technology sees, the keyboard and the edit box's behaviour, and the
// program's end when the window closes.
#include "window/OpenDialog.h"
#include "window/qt/Unit1.h"
#include "window/shared/WindowScenarios.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace snftest;

namespace {

// What a screen reader hears of each control: its role, and the control whose caption it reads
// out as the name. The edit box and the bar take the label's, not the group box's caption.
struct TSpoken {
    const char* Name;
    QAccessible::Role Role;
    const char* CaptionOf;
};
const TSpoken Spoken[] = {
    {"GroupBox1", QAccessible::Grouping, "GroupBox1"},
    {"Label1", QAccessible::StaticText, "Label1"},
    {"Edit1", QAccessible::EditableText, "Label1"},
    {"Button1", QAccessible::Button, "Button1"},
    {"ProgressBar1", QAccessible::ProgressBar, "Label1"},
};

// The Qt class each class of the layout is built as.
const char* QtClassOf(const std::string& ClassName) {
    static const std::pair<const char*, const char*> Classes[] = {
        {"TGroupBox", "QGroupBox"},       {"TLabel", "QLabel"},
        {"TEdit", "QLineEdit"},           {"TButton", "QPushButton"},
        {"TProgressBar", "QProgressBar"},
    };
    for (const auto& [Ours, Qts] : Classes)
        if (ClassName == Ours)
            return Qts;
    return "no Qt class";
}

Qt::Key QtKey(TKey Key) {
    switch (Key) {
    case TKey::Enter:
        return Qt::Key_Return;
    case TKey::KeypadEnter:
        return Qt::Key_Enter;
    case TKey::Space:
        return Qt::Key_Space;
    case TKey::Escape:
        return Qt::Key_Escape;
    }
    return Qt::Key_unknown;
}

QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> Form;
    int Clicks = 0; // how often Button1Click asked for a file

    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), Key, Modifiers);
    }
    QWidget* WidgetNamed(const std::string& Name) const {
        return Form->findChild<QWidget*>(Q(Name));
    }

private slots:
    // The program loads the free MS Sans Serif at its start; so does the test.
    void initTestCase() {
        QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf");
    }

    void init() {
        Clicks = 0;
        window::SetOpenDialogTestHook([this](const window::TOpenDialog&) {
            ++Clicks;
            return std::optional<std::string>(); // Cancel
        });
        Form = std::make_unique<TForm1>();
        Form->show();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    void cleanup() {
        Form.reset();
        window::SetOpenDialogTestHook(nullptr);
    }

    // Every control of the layout, at its place, as the Qt widget it is built as.
    void ControlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Class");
        QTest::addColumn<QString>("Parent");
        QTest::addColumn<QRect>("Bounds");
        QTest::addColumn<int>("Role");
        QTest::addColumn<QString>("Spoken");
        for (const auto& Control : ExpectedForm1().Controls) {
            int Role = -1;
            QString Name;
            for (const auto& Row : Spoken)
                if (Control.Name == Row.Name) {
                    Role = int(Row.Role);
                    Name = Q(ExpectedControl(Row.CaptionOf).Caption);
                }
            QTest::newRow(Control.Name.c_str())
                << Q(Control.Name) << QString(QtClassOf(Control.ClassName)) << Q(Control.Parent)
                << QRect(Control.Left, Control.Top, Control.Width, Control.Height) << Role << Name;
        }
    }
    void ControlsSitWhereTheLayoutPutsThem() {
        QFETCH(QString, Name);
        QFETCH(QString, Class);
        QFETCH(QString, Parent);
        QFETCH(int, Role);
        QVERIFY2(Role != -1, "no accessibility row for the control");
        QWidget* Widget = WidgetNamed(Name.toStdString());
        QVERIFY(Widget);
        QVERIFY2(Widget->inherits(Class.toLatin1()), Widget->metaObject()->className());
        QCOMPARE(Widget->parentWidget()->objectName(), Parent);
        QFETCH(QRect, Bounds);
        // On a scaled screen a scalable font draws the caption, whose size the label takes.
        if (Name == "Label1" && Widget->devicePixelRatio() != 1) {
            const QFontMetrics Metrics(Widget->font());
            Bounds.setSize({Metrics.horizontalAdvance(Form->Label1->text()), Metrics.height()});
        }
        QCOMPARE(Widget->geometry(), Bounds);

        QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(Widget);
        QVERIFY(Accessible);
        QCOMPARE(int(Accessible->role()), Role);
        QTEST(Accessible->text(QAccessible::Name), "Spoken");
    }

    // What a screen reader hears of the bar follows the bar.
    void ProgressBar1ReadsItsRangeAndPosition() {
        Form->ProgressBar1->SetMax(65535);
        Form->ProgressBar1->SetPosition(1234);
        QAccessibleInterface* Accessible =
            QAccessible::queryAccessibleInterface(Form->ProgressBar1);
        QVERIFY(Accessible);
        QAccessibleValueInterface* Value = Accessible->valueInterface();
        QVERIFY(Value);
        QCOMPARE(Value->minimumValue().toInt(), 0);
        QCOMPARE(Value->maximumValue().toInt(), 65535);
        QCOMPARE(Value->currentValue().toInt(), 1234);
    }

    void FieldsAreTheControlsOfTheirNames() {
        const std::pair<QWidget*, const char*> Fields[] = {
            {Form->GroupBox1, "GroupBox1"}, {Form->Edit1, "Edit1"},
            {Form->Button1, "Button1"},     {Form->ProgressBar1, "ProgressBar1"},
            {Form->Label1, "Label1"},
        };
        for (const auto& [Field, Name] : Fields)
            QCOMPARE(Field, WidgetNamed(Name));
        QCOMPARE(Form->objectName(), QString("Form1"));
        QCOMPARE(Form->OpenDialog1.Filter, std::string());
        QCOMPARE(Form->OpenDialog1.Title, std::string());
        QCOMPARE(Form->OpenDialog1.FileName, std::string());
    }

    void ControlsHaveTheirStoredSettings() {
        QCOMPARE(Form->GroupBox1->title(), QString("Snf  unpack"));
        QCOMPARE(Form->GroupBox1->focusPolicy(), Qt::NoFocus);

        QCOMPARE(Form->Label1->text(), QString("Unpacking Info"));
        QCOMPARE(Form->Label1->buddy(), Form->Edit1);

        QVERIFY(Form->Edit1->isReadOnly());
        QVERIFY(!Form->Edit1->hasFrame());
        QCOMPARE(Form->Edit1->text(), QString());
        QCOMPARE(Form->Edit1->focusPolicy(), Qt::StrongFocus);

        QCOMPARE(Form->Button1->text(), QString("Unpack..."));
        QCOMPARE(Form->Button1->focusPolicy(), Qt::StrongFocus);

        QCOMPARE(Form->ProgressBar1->Min(), 0);
        QCOMPARE(Form->ProgressBar1->Max(), 100);
        QCOMPARE(Form->ProgressBar1->Position(), 0);
        QVERIFY(!Form->ProgressBar1->isTextVisible());
        QCOMPARE(Form->ProgressBar1->focusPolicy(), Qt::NoFocus);
    }

    void Button1RunsButton1Click() {
        QTest::mouseClick(Form->Button1, Qt::LeftButton);
        QCOMPARE(Clicks, 1);
    }

    void WindowIsFixedAtItsStoredPlace() {
        const TExpectedForm& Expected = ExpectedForm1();
        const QSize Client(Expected.ClientWidth, Expected.ClientHeight);
        QCOMPARE(Form->size(), Client);
        QCOMPARE(Form->minimumSize(), Client);
        QCOMPARE(Form->maximumSize(), Client);
        // The offscreen platform makes up a frame; the frame's corner is what is stored, in the
        // screen's own pixels (as near as Qt's whole logical pixels come on a scaled screen).
        const QPointF Corner = QPointF(Form->frameGeometry().topLeft()) * Form->devicePixelRatio();
        QVERIFY2(qAbs(Corner.x() - Expected.Left) <= Form->devicePixelRatio() / 2 &&
                     qAbs(Corner.y() - Expected.Top) <= Form->devicePixelRatio() / 2,
                 qPrintable(QString("corner at %1,%2").arg(Corner.x()).arg(Corner.y())));
        const auto Flags = Form->windowFlags();
        QVERIFY(!(Flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(Flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(Flags & Qt::WindowCloseButtonHint);
        QVERIFY(Flags & Qt::WindowSystemMenuHint);
        QCOMPARE(Form->windowTitle(), Q(Expected.Caption));
    }

    // The free MS Sans Serif draws the label exactly as the layout was measured; the fallback
    // font would make it 83 wide. On a scaled screen its bitmaps would draw small glyphs spread
    // apart: a scalable sans serif stands in, and the label takes the size of its caption.
    void LayoutFontDrawsTheLabelAtItsDesignedSize() {
        const QString Family = QFontInfo(Form->Label1->font()).family();
        if (Form->devicePixelRatio() == 1) {
            QCOMPARE(Family, QString("MS Sans Serif"));
            QCOMPARE(QFontMetrics(Form->font()).height(), 13);
            QCOMPARE(Form->Label1->size(), QSize(73, 13));
            return;
        }
        QVERIFY2(QFontDatabase::isSmoothlyScalable(Family), qPrintable(Family));
        const QFontMetrics Metrics(Form->font());
        QCOMPARE(Form->Label1->size(),
                 QSize(Metrics.horizontalAdvance(Form->Label1->text()), Metrics.height()));
    }

    void WindowIconIsTheProgramsIcon() {
        const QImage Stored(SNF_ICON_PNG);
        QCOMPARE(Stored.size(), QSize(32, 32));
        const QImage Icon = Form->windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
        // A pixmap keeps its pixels premultiplied; compared so, nothing is lost on either side.
        QCOMPARE(Icon.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 Stored.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void Button1HasTheFocusAndLooksDefault() {
        QCOMPARE(TabCycle().front(), std::string("Button1"));
        QCOMPARE(Focus(), Form->Button1);
        QVERIFY(Form->Button1->isDefault());
    }

    // The control that had the keyboard has it again when the window is active again.
    void FocusIsKeptAcrossActivation() {
        Press(Qt::Key_Tab);
        QCOMPARE(Focus(), Form->Edit1);
        QWidget Other;
        Other.show();
        Other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Other));
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        QCOMPARE(Focus(), Form->Edit1);
    }

    // Tab goes round the tab stops and Shift+Tab (or Backtab) back; only the button that has
    // the focus looks like the default.
    void TabAndShiftTabCycleThroughTheTabStops() {
        const std::vector<std::string> Cycle = TabCycle();
        const std::size_t Count = Cycle.size();
        QVERIFY(Count >= 2);
        for (std::size_t I = 1; I <= Count; ++I) {
            Press(Qt::Key_Tab);
            QCOMPARE(Focus(), WidgetNamed(Cycle[I % Count]));
            QCOMPARE(Form->Button1->isDefault(), Focus() == Form->Button1);
        }
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Focus(), WidgetNamed(Cycle[Count - 1]));
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focus(), WidgetNamed(Cycle[Count - 2]));
    }

    void KeysWhereTheFocusIs_data() {
        QTest::addColumn<QString>("FocusOn");
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Clicks");
        for (const auto& Case : KeyScenarios)
            QTest::newRow(Case.Name)
                << QString(Case.FocusOn) << int(QtKey(Case.Key)) << Case.Clicks;
    }
    void KeysWhereTheFocusIs() {
        QFETCH(QString, FocusOn);
        QFETCH(int, Key);
        QWidget* Target = WidgetNamed(FocusOn.toStdString());
        // Reached from the keyboard, as a person would.
        for (std::size_t I = 0; Focus() != Target && I < TabCycle().size(); ++I)
            Press(Qt::Key_Tab);
        QCOMPARE(Focus(), Target);
        Press(Qt::Key(Key));
        QTEST(Clicks, "Clicks");
        QVERIFY(Form->isVisible());
        QCOMPARE(Focus(), Target);
    }

    void EditSelectsAllFromTheKeyboardAndHidesTheSelectionWhenLeft() {
        Form->Edit1->SetText("/home/user/speech.snf");
        Press(Qt::Key_Tab);
        QCOMPARE(Form->Edit1->selectedText(), QString("/home/user/speech.snf"));
        Press(Qt::Key_End); // a partial selection is replaced by the whole text next time
        Press(Qt::Key_Left, Qt::ShiftModifier);
        Press(Qt::Key_Tab);
        QVERIFY(!Form->Edit1->hasSelectedText());
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Form->Edit1->selectedText(), QString("/home/user/speech.snf"));
    }

    // Qt keeps the selection when another window becomes active; it must not show there.
    void EditSelectionIsHiddenWhileAnotherWindowIsActive() {
        QLineEdit* Edit = Form->Edit1;
        Form->Edit1->SetText("/home/user/speech.snf");
        Press(Qt::Key_Tab);
        QVERIFY(Edit->hasSelectedText());
        const QColor Highlight = Edit->palette().color(QPalette::Active, QPalette::Highlight);
        // Grabs come in device pixels; a row through the text crosses the selection.
        const QImage Selected = Edit->grab().toImage();
        const qreal Scale = Selected.devicePixelRatio();
        const auto Highlighted = [&](const QImage& Image) {
            for (int X = 0; X < Image.width(); ++X)
                if (Image.pixelColor(X, qRound(10 * Scale)) == Highlight)
                    return true;
            return false;
        };
        QVERIFY(Highlighted(Selected));

        QWidget Other;
        Other.show();
        Other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Other));
        QVERIFY(Edit->hasSelectedText());
        QVERIFY(!Highlighted(Edit->grab().toImage()));
    }

    // Read-only and frameless, the box would not show that it has the focus without a caret.
    void EditShowsACaretWhileFocused() {
        QLineEdit* Edit = Form->Edit1;
        const QColor Text = Edit->palette().color(QPalette::Text);
        auto HasTextPixel = [&] {
            const QImage Image = Edit->grab().toImage();
            for (int X = 0; X < Image.width(); ++X)
                for (int Y = 0; Y < Image.height(); ++Y)
                    if (Image.pixelColor(X, Y) == Text)
                        return true;
            return false;
        };
        QVERIFY(!HasTextPixel());
        Press(Qt::Key_Tab);
        QVERIFY(HasTextPixel());
        Press(Qt::Key_Tab);
        QVERIFY(!HasTextPixel());
    }

    void EditTextCanBeCopiedButNotChanged() {
        QLineEdit* Edit = Form->Edit1;
        const QString Path = "/home/user/speech.snf";
        Form->Edit1->SetText(Path);
        Press(Qt::Key_Tab);
        QVERIFY(Edit->hasSelectedText());
        QApplication::clipboard()->setText("before");
        Press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), Path);
        Press(Qt::Key_X, Qt::ControlModifier);
        Press(Qt::Key_V, Qt::ControlModifier);
        Press(Qt::Key_Delete);
        Press(Qt::Key_Backspace);
        QTest::keyClicks(Edit, "typed");
        QCOMPARE(Edit->text(), Path);
    }

    // A long path shows from its start.
    void EditShowsTheStartOfALongPath() {
        const QString Path = "/home/user/" + QString(200, 'd') + "/speech.snf";
        Form->Edit1->SetText(Path);
        QCOMPARE(Form->Edit1->cursorPosition(), 0);
    }

    void EditIsWhiteAndFrameless() {
        QLineEdit* Edit = Form->Edit1;
        QVERIFY(!Edit->hasFrame());
        QCOMPARE(Edit->size(), QSize(257, 21));
        // The box is filled edge to edge with the window colour, read-only or not.
        const QImage Image = Edit->grab().toImage();
        const QColor Window = QApplication::palette().color(QPalette::Base);
        const int Right = Image.width() - 1, Bottom = Image.height() - 1;
        for (QPoint P : {QPoint(0, 0), QPoint(Right, 0), QPoint(0, Bottom), QPoint(Right, Bottom),
                         QPoint(Right / 2, Bottom / 2)})
            QCOMPARE(Image.pixelColor(P), Window);
    }

    // The program's loop returns once its window is closed.
    void ClosingTheWindowEndsTheProgram() {
        bool WasVisible = false;
        QTimer::singleShot(0, [&] {
            WasVisible = Form->isVisible();
            Form->close();
        });
        QTimer Fallback; // a window that does not close must not hang the test
        Fallback.setSingleShot(true);
        connect(&Fallback, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        Fallback.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(WasVisible);
        QVERIFY(!Form->isVisible());
    }
};

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
