#include "window/qt/Unit1.h"

#include "rtl/ExeName.h"
#include "rtl/SysUtils.h"
#include "snf/UnpackArchive.h"
#include "window/Layout.h"
#include "window/WindowRules.h"
#include "window/qt/ExecuteOpenDialog.h"
#include "window/qt/ModalWindows.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <string_view>

namespace {

using window::Form1Layout;

QString Text(std::string_view Value) {
    return QString::fromUtf8(Value.data(), static_cast<qsizetype>(Value.size()));
}

// The layout's system colours are the desktop palette's.
QColor ColorOf(const QPalette& Palette, window::TColor Color) {
    switch (Color) {
    case window::TColor::BtnFace:
        return Palette.color(QPalette::Button);
    case window::TColor::Window:
        return Palette.color(QPalette::Base);
    case window::TColor::WindowText:
        return Palette.color(QPalette::Text);
    }
    return Palette.color(QPalette::Window);
}

// A local file's name byte for byte, as toLocalFile gives it but for a name that is not UTF-8,
// which toLocalFile would give with U+FFFD for its stray bytes, naming another file.
std::string LocalName(const QUrl& Url) {
    const QString Host = Url.host(QUrl::FullyEncoded);
    QByteArray Name = Host.isEmpty() ? QByteArray() : "//" + Host.toUtf8();
    Name += QByteArray::fromPercentEncoding(Url.path(QUrl::FullyEncoded).toLatin1());
    return Name.toStdString();
}

// The local files a drop holds, or none when it holds anything else.
std::vector<std::string> DroppedFiles(const QDropEvent* Event) {
    std::vector<std::string> Files;
    for (const QUrl& Url : Event->mimeData()->urls()) {
        if (!Url.isLocalFile())
            return {};
        Files.push_back(LocalName(Url));
        if (rtl::DirectoryExists(Files.back()))
            return {};
    }
    return Files;
}

// A drop taken is a copy, never a move after which the dragging program would delete its files.
bool Take(QDropEvent* Event, bool Taken) {
    Taken = Taken && Event->possibleActions().testFlag(Qt::CopyAction);
    if (Taken)
        Event->setDropAction(Qt::CopyAction);
    Event->setAccepted(Taken);
    return Taken;
}

} // namespace

TForm1::TForm1(QWidget* Parent) : QWidget(Parent) {
    setObjectName(Text(Form1Layout.Name));
    // Created in the layout's order, which is tab order: Qt's focus chain follows it.
    for (std::size_t I = 0; I < Form1Layout.Controls.size(); ++I) {
        const window::TControlLayout* C = &Form1Layout.Controls[I];
        const std::size_t OwnerAt = window::IndexOf(C->Parent);
        QWidget* Owner = OwnerAt < I ? FControls[OwnerAt] : this;
        QWidget*& Widget = FControls[I];
        switch (C->Kind) {
        case window::TKind::GroupBox:
            Widget = GroupBox1 = new QGroupBox(Text(C->Caption), Owner);
            break;
        case window::TKind::Label:
            Widget = Label1 = new QLabel(Text(C->Caption), Owner);
            Label1->setTextFormat(Qt::PlainText);
            Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        case window::TKind::Edit:
            Widget = Edit1 = new TEditBox(Owner);
            Edit1->setFrame(!C->Frameless);
            Edit1->setReadOnly(C->ReadOnly);
            Edit1->SetColor(ColorOf(Edit1->palette(), C->Color));
            break;
        case window::TKind::Button:
            Widget = Button1 = new QPushButton(Text(C->Caption), Owner);
            // Outside a dialog a Qt button answers Space only; auto-default makes Enter click the
            // focused button, drawn as the default while it has the focus.
            Button1->setAutoDefault(true);
            connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
            break;
        case window::TKind::ProgressBar:
            // Qt's styles draw a continuous bar whatever Smooth says.
            Widget = ProgressBar1 = new TProgressBar(Owner, C->Min, C->Max, C->Position);
            break;
        }
        Widget->setObjectName(Text(C->Name));
        Widget->setFocusPolicy(window::TakesKeyboard(C->Kind) ? Qt::StrongFocus : Qt::NoFocus);
    }
    // Screen readers call the path and the bar by the label above them.
    Label1->setBuddy(Edit1);
    Edit1->setAccessibleName(Label1->text());
    ProgressBar1->setAccessibleName(Label1->text());

    // Asking for each button leaves out the others, maximise included.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   (Form1Layout.MinimizeBox ? Qt::WindowMinimizeButtonHint : Qt::Widget) |
                   (Form1Layout.MaximizeBox ? Qt::WindowMaximizeButtonHint : Qt::Widget));
    setWindowTitle(Text(Form1Layout.Caption));
    setWindowIcon(QIcon(QStringLiteral(":/snf-unpack.png")));
    // Left and Top place the frame, in the screen's own pixels: the position is not scaled.
    const qreal Ratio = screen()->devicePixelRatio();
    move(qRound(Form1Layout.Left / Ratio), qRound(Form1Layout.Top / Ratio));

    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, ColorOf(Palette, Form1Layout.Color));
    for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Palette.setColor(Role, ColorOf(Palette, window::TColor::WindowText));
    setPalette(Palette);
    setAutoFillBackground(true);

    // Qt's pixels are logical ones at 96 per inch, scaled by Qt. The system's sans serif stands
    // in for a missing family, and on a scaled screen for a bitmap-only one (the free MS Sans
    // Serif), which Qt would draw as small glyphs spread apart. The font places the controls.
    const QString Family = Text(Form1Layout.FontName);
    QFont Font(Ratio == 1 || QFontDatabase::isSmoothlyScalable(Family)
                   ? Family
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(window::MulDiv(-Form1Layout.FontHeight, 96, Form1Layout.PixelsPerInch));
    setFont(Font);

    // A drop anywhere is the window's: the read-only path box takes none of its own.
    setAcceptDrops(true);
    Edit1->setAcceptDrops(false);
    Button1->setFocus();
}

void TForm1::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange && FControls.back())
        PlaceControls();
}

// Every place and size, the fixed client size too, scales by the text height drawn; the label
// keeps the size of its caption.
void TForm1::PlaceControls() {
    const QFontMetrics Metrics(font());
    const int Drawn = Metrics.height();
    for (std::size_t I = 0; I < FControls.size(); ++I) {
        const window::TControlLayout& C = Form1Layout.Controls[I];
        window::TBounds B = window::Scaled(C.Bounds, Drawn);
        if (C.Kind == window::TKind::Label) {
            B.Width = Metrics.horizontalAdvance(Text(C.Caption));
            B.Height = Drawn;
        }
        FControls[I]->setGeometry(B.Left, B.Top, B.Width, B.Height);
    }
    const window::TBounds Client =
        window::Scaled({0, 0, Form1Layout.ClientWidth, Form1Layout.ClientHeight}, Drawn);
    setFixedSize(Client.Width, Client.Height);
}

void TForm1::Button1Click() {
    FTurns.Add([this] {
        OpenDialog1.Filter = Form1Layout.DialogFilter;
        OpenDialog1.Title = Form1Layout.DialogTitle;
        if (ExecuteOpenDialog(OpenDialog1, this))
            UnpackFile(OpenDialog1.FileName);
    });
    RunTurns();
}

// A path made absolute without following links, as the dialog gives one.
void TForm1::OpenFiles(const std::vector<std::string>& Paths) {
    for (const std::string& Path : Paths)
        FTurns.Add([this, Path] {
            UnpackFile(std::filesystem::absolute(Path).lexically_normal().string());
        });
    RunTurns();
}

// The path and the bar keep what a failed run got to. The run holds the loop, so a window just
// opened waits, a second at most, to be on screen first.
void TForm1::UnpackFile(const std::string& Path) {
    OpenDialog1.FileName = Path;
    Edit1->SetText(QString::fromStdString(Path));
    QTimer Limit;
    Limit.setSingleShot(true);
    Limit.start(1000);
    while (isVisible() && windowHandle() && !windowHandle()->isExposed() && Limit.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    snf::UnpackArchive(Path, *ProgressBar1);
}

void TForm1::RunTurns() {
    const bool CloseDue = FTurns.Run();
    // The input held back meanwhile would wait for the window system's next event.
    QAbstractEventDispatcher::instance()->wakeUp();
    if (CloseDue)
        close();
}

void TForm1::closeEvent(QCloseEvent* Event) {
    Event->setAccepted(FTurns.MayClose());
}

void TForm1::dragEnterEvent(QDragEnterEvent* Event) {
    Take(Event, !DroppedFiles(Event).empty());
}

void TForm1::dragMoveEvent(QDragMoveEvent* Event) {
    Take(Event, !DroppedFiles(Event).empty());
}

// The run starts once the drop is delivered, so that the dragging program is not kept waiting.
void TForm1::dropEvent(QDropEvent* Event) {
    if (const std::vector<std::string> Files = DroppedFiles(Event); Take(Event, !Files.empty()))
        QTimer::singleShot(0, this, [this, Files] { OpenFiles(Files); });
}

// The error box: stop icon, OK only, the program's name as caption; every window waits for it.
void TForm1::ShowError(const rtl::Exception& E) {
    if (OnError)
        return OnError(E);
    QMessageBox Box(
        QMessageBox::Critical, QString::fromStdString(window::TitleFromExeName(rtl::ExeName())),
        QString::fromStdString(window::ErrorBoxText(E.Message())), QMessageBox::Ok, this);
    // Left to guess, Qt would render markup in a name and load the pictures it names.
    Box.setTextFormat(Qt::PlainText);
    Box.setWindowModality(Qt::ApplicationModal);
    const TActivationKeeper Keeper(this);
    Box.exec();
}
