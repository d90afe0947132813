#include "forms/Application.h"

#include "forms/ApplicationTexts.h"
#include "forms/Form.h"
#include "forms/NativeApplication.h"
#include "forms/NativeFactory.h"
#include "rtl/ExeName.h"

#include <exception>

namespace forms {

// Never destroyed, on purpose. Qt ends the process with exit() from inside its event loop when
// the X connection breaks; a static application object would then be destroyed by exit() and
// take the forms and the toolkit down under the loop that is still running them. On the normal
// path Run lets the forms and the toolkit go itself, and what is left at exit stays reachable.
TApplication* const Application = new TApplication;

TApplication::TApplication() : FTitle(TitleFromExeName(rtl::ExeName())) {}

TApplication::~TApplication() = default;

// Made on first use: a test may build forms and run an application of its own without ever
// starting the toolkit through this one.
INativeApplication& TApplication::Native() {
    if (!FNative)
        FNative = NativeFactory().CreateApplication();
    return *FNative;
}

void TApplication::Initialize() {
    Native().Initialize();
}

void TApplication::Run() {
    if (FMainForm && !FTerminated) {
        FMainForm->Show();
        Native().Run();
    }
    // Forms and the toolkit go now, while the toolkit is whole; after main returns it is too
    // late.
    FMainForm = nullptr;
    DestroyComponents();
    FNative.reset();
}

void TApplication::ProcessMessages() {
    Native().ProcessMessages();
}

void TApplication::Terminate() {
    FTerminated = true;
    Native().Quit();
}

void TApplication::ShowException(const rtl::Exception& E) {
    Native().ShowErrorBox(FMainForm ? &static_cast<INativeForm&>(FMainForm->Native()) : nullptr,
                          FTitle, ErrorBoxText(E.Message()));
}

void TApplication::HandleException(TObject* Sender) noexcept {
    const auto Report = [&](const rtl::Exception& E) {
        if (FOnException)
            FOnException(Sender, E);
        else
            ShowException(E);
    };
    try {
        throw;
    } catch (const rtl::Exception& E) {
        Report(E);
    } catch (const std::exception& E) {
        Report(rtl::Exception(E.what()));
    } catch (...) {
        Report(rtl::Exception("Unknown error"));
    }
}

} // namespace forms
