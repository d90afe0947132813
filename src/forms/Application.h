// The program's application object: starts the toolkit, creates the forms, runs the event loop,
// and is where exceptions that escape a handler end up.
#pragma once

#include "forms/Component.h"
#include "rtl/Exception.h"

#include <memory>
#include <string>

namespace forms {

class INativeApplication;
class TForm;

// Called instead of the error box when set; Sender is the component whose handler failed.
using TExceptionEvent = std::function<void(TObject* Sender, const rtl::Exception& E)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string_view ClassName() const override { return "TApplication"; }

    // Starts the toolkit and loads the fonts that stored layouts name.
    void Initialize();

    // Creates a form and makes the first one created the main form. A form that cannot be
    // built is reported like any other error and ends the program once Run is reached.
    template <class T> void CreateForm(T*& Reference) {
        try {
            auto& Form = InsertComponent(std::make_unique<T>());
            Reference = &Form;
            if (!FMainForm)
                FMainForm = &Form;
        } catch (...) {
            HandleException(this);
            FExitCode = 1;
            Terminate();
        }
    }

    // Shows the main form and runs the event loop until it closes, then lets the forms go.
    void Run();

    // Handles whatever input and paint requests are waiting, then returns.
    void ProcessMessages();

    // Ends the program at the next chance: the running event loop stops, or Run returns at once.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // What the program should exit with: non-zero after a failed start.
    int ExitCode() const { return FExitCode; }

    TForm* MainForm() const { return FMainForm; }

    // The caption of error boxes; derived from the executable's name.
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string Value) { FTitle = std::move(Value); }

    // The one place an escaped exception is handled. Call from inside a catch block. An
    // OnException handler that throws ends the program.
    void HandleException(TObject* Sender) noexcept;
    // The error box: a modal message with a stop icon, OK only, Title as its caption.
    void ShowException(const rtl::Exception& E);

    const TExceptionEvent& OnException() const { return FOnException; }
    void SetOnException(TExceptionEvent Value) { FOnException = std::move(Value); }

    // The toolkit's side, for the layer's own modal windows.
    INativeApplication& Native();

private:
    std::unique_ptr<INativeApplication> FNative;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    int FExitCode = 0;
    std::string FTitle;
    TExceptionEvent FOnException;
};

extern TApplication* const Application;

} // namespace forms
