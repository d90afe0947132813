// The application on Windows: the message loop and the message box. The system keeps all the
// application's state; nothing to hold here.
#pragma once

#include "forms/NativeApplication.h"

namespace forms {

class TWin32Application : public INativeApplication {
public:
    void Initialize() override {}
    void Run() override;
    void ProcessMessages() override;
    void Quit() override;
    void ShowErrorBox(INativeForm* Owner, const std::string& Title,
                      const std::string& Text) override;
    std::optional<std::string> ShowOpenDialog(INativeForm* Owner,
                                              const TOpenDialogOptions& Options) override;
};

} // namespace forms
