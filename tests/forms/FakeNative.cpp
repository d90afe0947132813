/*
 * Implements the toolkit-free widgets and the factory through which the shared layer creates them.
 * Widgets link to each other by parent pointers, and a label climbs these to its form to learn the
 * text height. Focus and the modal log are single objects shared by the whole test program, so
 * what one test leaves there the next one sees. The factory registers itself during static
 * initialization, before main runs.
 */
#include "FakeNative.h"

#include "forms/NativeFactory.h"

#include <cstdlib>
#include <memory>

namespace fake {

// Keeps the shared focus pointer from outliving the widget it points to.
TWidget::~TWidget() {
    if (Focus() == this)
        Focus() = nullptr;
}

// Returns a reference so that callers can assign the focus as well as read it.
TWidget*& Focus() {
    static TWidget* Widget = nullptr;
    return Widget;
}

// A cross cast between two bases of TControl; a control that is no fake widget throws
// std::bad_cast.
TWidget& WidgetOf(const forms::INativeControl& Control) {
    return dynamic_cast<TWidget&>(const_cast<forms::INativeControl&>(Control));
}

forms::TSize TLabel::MeasureText(const std::string& Text) const {
    const TWidget* Root = this;
    while (Root->Parent)
        Root = Root->Parent;
    // Without a form at the root the height is 13; "Go" is 12 wide either way.
    const auto* Form = dynamic_cast<const TForm*>(Root);
    return {6 * static_cast<int>(Text.size()), Form ? Form->TextHeight() : 13};
}

void TForm::SetFont(const forms::TFont& Font, int PixelsPerInch) {
    FontPixelsPerInch = PixelsPerInch;
    // Height -11 at 96 per inch gives 13, and so does -22 at 192.
    FTextHeight = std::abs(Font.Height()) * 96 / PixelsPerInch + 2;
}

void TForm::Close() {
    Shown = false;
    if (FListener)
        FListener->NativeClosed();
}

TModalLog& Modals() {
    static TModalLog Log;
    return Log;
}

void TApplication::ShowErrorBox(forms::INativeForm* Owner, const std::string& Title,
                                const std::string& Text) {
    Modals().Owner = Owner;
    Modals().BoxTitle = Title;
    Modals().BoxText = Text;
}

std::optional<std::string> TApplication::ShowOpenDialog(forms::INativeForm* Owner,
                                                        const forms::TOpenDialogOptions& Options) {
    Modals().Owner = Owner;
    Modals().DialogOptions = Options;
    return Modals().DialogAnswer;
}

namespace {

class TFactory : public forms::INativeFactory {
public:
    std::unique_ptr<forms::INativeApplication> CreateApplication() override {
        return std::make_unique<TApplication>();
    }
    std::unique_ptr<forms::INativeForm> CreateForm(forms::INativeFormListener& L) override {
        return std::make_unique<TForm>(L);
    }
    std::unique_ptr<forms::INativeButton> CreateButton(forms::INativeButtonListener& L) override {
        return std::make_unique<TButton>(L);
    }
    std::unique_ptr<forms::INativeEdit> CreateEdit() override { return std::make_unique<TEdit>(); }
    std::unique_ptr<forms::INativeLabel> CreateLabel() override {
        return std::make_unique<TLabel>();
    }
    std::unique_ptr<forms::INativeControl> CreateGroupBox() override {
        return std::make_unique<TGroupBox>();
    }
    std::unique_ptr<forms::INativeProgressBar> CreateProgressBar() override {
        return std::make_unique<TProgressBar>();
    }
};

TFactory Factory;
const bool Installed = (forms::InstallNativeFactory(Factory), true);

} // namespace

} // namespace fake
