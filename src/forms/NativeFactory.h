// Where the layer gets its widgets: the one factory of the backend the program is linked with,
// installed before the first control is made.
#pragma once

#include <memory>

namespace forms {

class INativeApplication;
class INativeButton;
class INativeButtonListener;
class INativeControl;
class INativeEdit;
class INativeForm;
class INativeFormListener;
class INativeLabel;
class INativeProgressBar;

class INativeFactory {
public:
    virtual ~INativeFactory() = default;

    virtual std::unique_ptr<INativeApplication> CreateApplication() = 0;
    virtual std::unique_ptr<INativeForm> CreateForm(INativeFormListener& Listener) = 0;
    virtual std::unique_ptr<INativeButton> CreateButton(INativeButtonListener& Listener) = 0;
    virtual std::unique_ptr<INativeEdit> CreateEdit() = 0;
    virtual std::unique_ptr<INativeLabel> CreateLabel() = 0;
    virtual std::unique_ptr<INativeControl> CreateGroupBox() = 0;
    virtual std::unique_ptr<INativeProgressBar> CreateProgressBar() = 0;
};

// The backend installs its factory at start; a fake one in tests. Installing again replaces it.
void InstallNativeFactory(INativeFactory& Factory);
// The installed factory; ends the program with a message when there is none.
INativeFactory& NativeFactory();

} // namespace forms
