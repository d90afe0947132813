// The Windows backend's factory, installed as the program starts: the layer's controls get
// their windows here.
#include "forms/NativeFactory.h"
#include "forms/win32/Win32Application.h"
#include "forms/win32/Win32Button.h"
#include "forms/win32/Win32Edit.h"
#include "forms/win32/Win32Form.h"
#include "forms/win32/Win32GroupBox.h"
#include "forms/win32/Win32Label.h"
#include "forms/win32/Win32ProgressBar.h"

namespace forms {

namespace {

// Holds no state: each call makes a new object, which the caller owns through the returned
// pointer.
class TWin32Factory : public INativeFactory {
public:
    std::unique_ptr<INativeApplication> CreateApplication() override {
        return std::make_unique<TWin32Application>();
    }
    // The form stores the listener's address, so the listener has to stay valid as long as the
    // form can call it.
    std::unique_ptr<INativeForm> CreateForm(INativeFormListener& Listener) override {
        return std::make_unique<TWin32Form>(Listener);
    }
    // The button's click handler captures the listener by reference, so the same lifetime rule
    // holds here.
    std::unique_ptr<INativeButton> CreateButton(INativeButtonListener& Listener) override {
        return std::make_unique<TWin32Button>(Listener);
    }
    std::unique_ptr<INativeEdit> CreateEdit() override { return std::make_unique<TWin32Edit>(); }
    std::unique_ptr<INativeLabel> CreateLabel() override { return std::make_unique<TWin32Label>(); }
    std::unique_ptr<INativeControl> CreateGroupBox() override {
        return std::make_unique<TWin32GroupBox>();
    }
    std::unique_ptr<INativeProgressBar> CreateProgressBar() override {
        return std::make_unique<TWin32ProgressBar>();
    }
};

TWin32Factory Factory;
// Exists only to run the installation during static initialisation; the comma expression yields
// true. It must stay below Factory, as objects in one source file are initialised in order.
const bool Installed = (InstallNativeFactory(Factory), true);

} // namespace

} // namespace forms
