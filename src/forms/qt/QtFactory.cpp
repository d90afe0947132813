// The Qt backend's factory, installed as the program starts: the layer's controls get their
// widgets here.
#include "forms/NativeFactory.h"
#include "forms/qt/QtApplication.h"
#include "forms/qt/QtButton.h"
#include "forms/qt/QtEdit.h"
#include "forms/qt/QtForm.h"
#include "forms/qt/QtGroupBox.h"
#include "forms/qt/QtLabel.h"
#include "forms/qt/QtProgressBar.h"

namespace forms {

namespace {

// Each call hands the caller sole ownership of a new object; the factory itself holds no state.
class TQtFactory : public INativeFactory {
public:
    std::unique_ptr<INativeApplication> CreateApplication() override {
        return std::make_unique<TQtApplication>();
    }
    std::unique_ptr<INativeForm> CreateForm(INativeFormListener& Listener) override {
        return std::make_unique<TQtForm>(Listener);
    }
    // The click handler keeps a reference to Listener, which must therefore outlive the button's
    // widget.
    std::unique_ptr<INativeButton> CreateButton(INativeButtonListener& Listener) override {
        return std::make_unique<TQtButton>(Listener);
    }
    std::unique_ptr<INativeEdit> CreateEdit() override { return std::make_unique<TQtEdit>(); }
    std::unique_ptr<INativeLabel> CreateLabel() override { return std::make_unique<TQtLabel>(); }
    std::unique_ptr<INativeControl> CreateGroupBox() override {
        return std::make_unique<TQtGroupBox>();
    }
    std::unique_ptr<INativeProgressBar> CreateProgressBar() override {
        return std::make_unique<TQtProgressBar>();
    }
};

// Statics in one source file are initialised from top to bottom, so Factory must stand above
// Installed, whose initialiser registers it before any control asks for a widget. The comma
// expression only gives that call a value to store.
TQtFactory Factory;
const bool Installed = (InstallNativeFactory(Factory), true);

} // namespace

} // namespace forms
