// Form1 as the program shows it: the layout built from Unit1.form, the window's settings, what
// assistive technology sees, the keyboard behaviour, and the application's start and end.
#include "Unit1.h"
#include "forms/Application.h"
#include "forms/qt/QtControl.h"
#include "window-shared/WindowScenarios.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace forms;
using namespace snftest;

namespace {

QWidget* WidgetOf(const TControl* Control) {
    return forms::WidgetOf(Control->Native());
}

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

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> Form;
    int Clicks = 0;

    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), Key, Modifiers);
    }
    QWidget* WidgetNamed(const std::string& Name) const {
        return WidgetOf(dynamic_cast<TControl*>(Form->FindComponent(Name)));
    }

private slots:
    void initTestCase() { Application->Initialize(); }

    void init() {
        Form = std::make_unique<TForm1>();
        Clicks = 0;
        Form->Button1->SetOnClick([this](TObject*) { ++Clicks; });
        Form->Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
    }
    void cleanup() { Form.reset(); }

    // Every control of the stored layout, at its stored place; Role is -1 for a control that
    // Spoken does not list yet.
    void ComponentsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Class");
        QTest::addColumn<QString>("Parent");
        QTest::addColumn<QRect>("Bounds");
        QTest::addColumn<int>("Role");
        QTest::addColumn<QString>("Spoken");
        for (const auto& Control : Form1Layout().Controls) {
            int Role = -1;
            QString Name;
            for (const auto& Row : Spoken)
                if (Control.Name == Row.Name) {
                    Role = int(Row.Role);
                    Name = QString::fromStdString(StoredControl(Row.CaptionOf).Caption);
                }
            QTest::newRow(Control.Name.c_str())
                << QString::fromStdString(Control.Name) << QString::fromStdString(Control.ClassName)
                << QString::fromStdString(Control.Parent)
                << QRect(Control.Left, Control.Top, Control.Width, Control.Height) << Role << Name;
        }
    }
    void ComponentsSitWhereTheLayoutPutsThem() {
        QFETCH(QString, Name);
        QFETCH(QString, Class);
        QFETCH(QString, Parent);
        QFETCH(QRect, Bounds);
        QFETCH(int, Role);
        QVERIFY2(Role != -1, "no accessibility row for the control");
        auto* Control = dynamic_cast<TControl*>(Form->FindComponent(Name.toStdString()));
        QVERIFY(Control);
        QCOMPARE(QString::fromStdString(std::string(Control->ClassName())), Class);
        QCOMPARE(Control->Owner(), Form.get());
        QCOMPARE(QString::fromStdString(Control->Parent()->Name()), Parent);
        QCOMPARE(QRect(Control->Left(), Control->Top(), Control->Width(), Control->Height()),
                 Bounds);
        QCOMPARE(WidgetOf(Control)->geometry(), Bounds);
        QCOMPARE(WidgetOf(Control)->parentWidget(), WidgetOf(Control->Parent()));
        QCOMPARE(WidgetOf(Control)->objectName(), Name);

        QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(WidgetOf(Control));
        QVERIFY(Accessible);
        QCOMPARE(int(Accessible->role()), Role);
        QTEST(Accessible->text(QAccessible::Name), "Spoken");
    }

    // What a screen reader hears of the bar follows the bar.
    void ProgressBar1ReadsItsRangeAndPosition() {
        Form->ProgressBar1->SetMax(65535);
        Form->ProgressBar1->SetPosition(1234);
        QAccessibleInterface* Accessible =
            QAccessible::queryAccessibleInterface(WidgetOf(Form->ProgressBar1));
        QVERIFY(Accessible);
        QAccessibleValueInterface* Value = Accessible->valueInterface();
        QVERIFY(Value);
        QCOMPARE(Value->minimumValue().toInt(), 0);
        QCOMPARE(Value->maximumValue().toInt(), 65535);
        QCOMPARE(Value->currentValue().toInt(), 1234);
    }

    void FieldsAreTheComponentsInDeclaredOrder() {
        const std::vector<TComponent*> Fields = {Form->GroupBox1, Form->Edit1,
                                                 Form->Button1,   Form->ProgressBar1,
                                                 Form->Label1,    Form->OpenDialog1};
        const char* const Names[] = {"GroupBox1",    "Edit1",  "Button1",
                                     "ProgressBar1", "Label1", "OpenDialog1"};
        for (std::size_t I = 0; I < Fields.size(); ++I)
            QCOMPARE(Fields[I], Form->FindComponent(Names[I]));
        QCOMPARE(Form->OpenDialog1->Owner(), Form.get());
        QCOMPARE(Form->OpenDialog1->Filter(), std::string());
        QCOMPARE(Form->OpenDialog1->Title(), std::string());
        QCOMPARE(Form->OpenDialog1->FileName(), std::string());
    }

    void ControlsHaveTheirStoredSettings() {
        QCOMPARE(Form->GroupBox1->Caption(), std::string("Snf  unpack"));
        QCOMPARE(static_cast<QGroupBox*>(WidgetOf(Form->GroupBox1))->title(),
                 QString("Snf  unpack"));
        QCOMPARE(Form->GroupBox1->TabOrder(), 0);
        QVERIFY(!Form->GroupBox1->TabStop());

        QCOMPARE(static_cast<QLabel*>(WidgetOf(Form->Label1))->text(), QString("Unpacking Info"));

        QVERIFY(Form->Edit1->ReadOnly());
        QCOMPARE(Form->Edit1->BorderStyle(), bsNone);
        QCOMPARE(Form->Edit1->Text(), std::string());
        QCOMPARE(Form->Edit1->TabOrder(), 1);
        QVERIFY(Form->Edit1->TabStop());

        QCOMPARE(static_cast<QPushButton*>(WidgetOf(Form->Button1))->text(), QString("Unpack..."));
        QCOMPARE(Form->Button1->TabOrder(), 0);
        QVERIFY(Form->Button1->TabStop());

        QCOMPARE(Form->ProgressBar1->Min(), 0);
        QCOMPARE(Form->ProgressBar1->Max(), 100);
        QCOMPARE(Form->ProgressBar1->Position(), 0);
        QVERIFY(Form->ProgressBar1->Smooth());
        QCOMPARE(Form->ProgressBar1->TabOrder(), 2);
        QVERIFY(!Form->ProgressBar1->TabStop());
    }

    void StoredLayoutBindsButton1Click() {
        TForm1 Fresh;
        QVERIFY(Fresh.Button1->OnClick());
        int Asked = 0;
        TOpenDialog::SetTestHook([&](const TOpenDialog&) {
            ++Asked;
            return std::optional<std::string>(); // Cancel
        });
        Fresh.Button1->Click();
        TOpenDialog::SetTestHook(nullptr);
        QCOMPARE(Asked, 1);
    }

    void WindowIsFixedAtItsStoredPlace() {
        QWidget* Window = WidgetOf(Form.get());
        const TStoredForm& Stored = Form1Layout();
        const QSize Client(Stored.ClientWidth, Stored.ClientHeight);
        QCOMPARE(Window->size(), Client);
        QCOMPARE(Window->minimumSize(), Client);
        QCOMPARE(Window->maximumSize(), Client);
        // The offscreen platform makes up a frame; the frame's corner is what is stored.
        QCOMPARE(Window->frameGeometry().topLeft(), QPoint(Stored.Left, Stored.Top));
        const auto Flags = Window->windowFlags();
        QVERIFY(!(Flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(Flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(Flags & Qt::WindowCloseButtonHint);
        QVERIFY(Flags & Qt::WindowSystemMenuHint);
        QVERIFY(!Window->windowTitle().isEmpty());
        QVERIFY(!Window->windowTitle().contains('\n'));
    }

    // The free MS Sans Serif draws the label exactly as the layout was measured; the fallback
    // font would make it 83 wide.
    void LayoutFontDrawsTheLabelAtItsDesignedSize() {
        QCOMPARE(QFontInfo(WidgetOf(Form->Label1)->font()).family(), QString("MS Sans Serif"));
        QCOMPARE(Form->CurrentTextHeight(), 13);
        QCOMPARE(QSize(Form->Label1->Width(), Form->Label1->Height()), QSize(73, 13));
    }

    void WindowIconIsTheProgramsIcon() {
        QFile Png(SNF_ICON_PNG);
        QVERIFY(Png.open(QIODevice::ReadOnly));
        const QByteArray Stored(reinterpret_cast<const char*>(Form->Icon().data()),
                                static_cast<qsizetype>(Form->Icon().size()));
        QCOMPARE(Stored, Png.readAll());
        const QImage Icon = WidgetOf(Form.get())->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(Icon.size(), QSize(32, 32));
    }

    void Button1HasTheFocusAndLooksDefault() {
        QCOMPARE(TabCycle().front(), std::string("Button1"));
        QCOMPARE(Focus(), WidgetOf(Form->Button1));
        QVERIFY(Form->Button1->Focused());
        QVERIFY(static_cast<QPushButton*>(WidgetOf(Form->Button1))->isDefault());
    }

    // Tab goes round the tab stops and Shift+Tab (or Backtab) back; only the button that has
    // the focus looks like the default.
    void TabAndShiftTabCycleThroughTheTabStops() {
        const std::vector<std::string> Cycle = TabCycle();
        const std::size_t Count = Cycle.size();
        QVERIFY(Count >= 2);
        QWidget* Button = WidgetOf(Form->Button1);
        for (std::size_t I = 1; I <= Count; ++I) {
            Press(Qt::Key_Tab);
            QCOMPARE(Focus(), WidgetNamed(Cycle[I % Count]));
            QCOMPARE(static_cast<QPushButton*>(Button)->isDefault(), Focus() == Button);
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
        QVERIFY(Form->Visible());
        QCOMPARE(Focus(), Target);
    }

    void EditSelectsAllFromTheKeyboardAndHidesTheSelectionWhenLeft() {
        auto* Edit = static_cast<QLineEdit*>(WidgetOf(Form->Edit1));
        Form->Edit1->SetText("/home/user/speech.snf");
        Press(Qt::Key_Tab);
        QCOMPARE(Edit->selectedText(), QString("/home/user/speech.snf"));
        Press(Qt::Key_End); // a partial selection is replaced by the whole text next time
        Press(Qt::Key_Left, Qt::ShiftModifier);
        Press(Qt::Key_Tab);
        QVERIFY(!Edit->hasSelectedText());
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Edit->selectedText(), QString("/home/user/speech.snf"));
    }

    // Qt keeps the selection when another window becomes active; it must not show there.
    void EditSelectionIsHiddenWhileAnotherWindowIsActive() {
        auto* Edit = static_cast<QLineEdit*>(WidgetOf(Form->Edit1));
        Form->Edit1->SetText("/home/user/speech.snf");
        Press(Qt::Key_Tab);
        QVERIFY(Edit->hasSelectedText());
        const QColor Highlight = Edit->palette().color(QPalette::Active, QPalette::Highlight);
        // Grabs come in device pixels; the selection starts a pixel or two into the box.
        const QImage Selected = Edit->grab().toImage();
        const qreal Scale = Selected.devicePixelRatio();
        QVERIFY(Selected.pixelColor((QPointF(3, 10) * Scale).toPoint()) == Highlight);

        QWidget Other;
        Other.show();
        Other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Other));
        QVERIFY(Edit->hasSelectedText());
        const QImage Image = Edit->grab().toImage();
        for (int X = 0; X < Image.width(); ++X)
            QVERIFY(Image.pixelColor(X, qRound(10 * Scale)) != Highlight);
    }

    // Read-only and frameless, the box would not show that it has the focus without a caret.
    void EditShowsACaretWhileFocused() {
        auto* Edit = static_cast<QLineEdit*>(WidgetOf(Form->Edit1));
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
        auto* Edit = static_cast<QLineEdit*>(WidgetOf(Form->Edit1));
        const QString Path = "/home/user/speech.snf";
        Form->Edit1->SetText(Path.toStdString());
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
        QCOMPARE(Form->Edit1->Text(), Path.toStdString());
    }

    void EditIsWhiteAndFrameless() {
        auto* Edit = static_cast<QLineEdit*>(WidgetOf(Form->Edit1));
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

    // Run shows the main form and returns once it is closed, and the forms go with it.
    void ClosingTheMainFormEndsRun() {
        Form.reset();
        TForm1* Created = nullptr;
        Application->CreateForm(Created);
        QVERIFY(Created);
        QCOMPARE(static_cast<TForm*>(Created), Application->MainForm());
        bool WasVisible = false;
        QTimer::singleShot(0, [&] {
            WasVisible = Created->Visible();
            Created->Close();
        });
        Application->Run();
        QVERIFY(WasVisible);
        QCOMPARE(Application->ComponentCount(), 0);
        QCOMPARE(Application->ExitCode(), 0);
    }

    void TitleIsTheExecutablesName() { QCOMPARE(Application->Title(), std::string("app_tests")); }
};

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
