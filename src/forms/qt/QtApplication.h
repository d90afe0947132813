// The application on Qt: the QApplication (unless a test made one), the watch on our windows,
// the event loop and the error box.
#pragma once

#include "forms/NativeApplication.h"
#include "forms/qt/DestroyedWindowFilter.h"

#include <QApplication>

#include <memory>
#include <string>

namespace forms {

class TQtApplication : public INativeApplication {
public:
    void Initialize() override;
    void Run() override;
    void ProcessMessages() override;
    void Quit() override;
    void ShowErrorBox(INativeForm* Owner, const std::string& Title,
                      const std::string& Text) override;
    std::optional<std::string> ShowOpenDialog(INativeForm* Owner,
                                              const TOpenDialogOptions& Options) override;

private:
    int FArgc = 1;
    std::string FArg0;
    char* FArgv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> FApp;
    // Declared after FApp: it leaves the application's filters before the application goes.
    TDestroyedWindowFilter FWindowFilter;
};

} // namespace forms
