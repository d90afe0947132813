// The window program's entry: start the application, build the main window, run until it closes.
#include "Unit1.h"
#include "forms/Application.h"

using forms::Application;

int main() {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return Application->ExitCode();
}
