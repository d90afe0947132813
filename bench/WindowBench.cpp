// The window program's unpack, timed: Form1 as the program builds it, offscreen, and one click
// through the real Button1Click with the file dialog's test hook answering ARCHIVE. Prints the
// click's own time; bench/window.sh times the whole process against snfsplit.
//   snf_bench_window ARCHIVE
#include "window/OpenDialog.h"
#include "window/qt/Unit1.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: snf_bench_window ARCHIVE\n");
        return 2;
    }
    const std::string Archive = argv[1];
    // No display needed; the bar still paints, into an offscreen buffer.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int Argc = 1;
    QApplication App(Argc, argv);

    TForm1 Form1;
    window::SetOpenDialogTestHook(
        [&](const window::TOpenDialog&) { return std::optional(Archive); });
    int Status = 0;
    Form1.OnError = [&](const rtl::Exception& E) {
        std::fprintf(stderr, "snf_bench_window: %s\n", E.Message().c_str());
        Status = 1;
    };
    // Shown first, so that the bar paints as it does on a screen.
    Form1.show();
    const auto Start = std::chrono::steady_clock::now();
    Form1.Button1Click();
    const std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
    std::printf("click %.3f s, bar at %d of %d\n", Took.count(), Form1.ProgressBar1->Position(),
                Form1.ProgressBar1->Max());
    return Status;
}
