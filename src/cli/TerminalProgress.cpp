#include "cli/TerminalProgress.h"

#include <algorithm>
#include <string>

namespace cli {

namespace {

constexpr int BarWidth = 30;
constexpr auto RedrawEvery = std::chrono::milliseconds(100);

} // namespace

TTerminalProgress::TTerminalProgress(std::FILE* Terminal, TBarCount Count)
    : FTerminal(Terminal), FCount(Count) {}

TTerminalProgress::~TTerminalProgress() {
    Clear();
}

void TTerminalProgress::SetMax(int Value) {
    TProgressTracker::SetMax(Value);
    // Shown at once, so that an archive whose first entry is large does not look stuck.
    FLastDraw = std::chrono::steady_clock::now();
    Draw();
}

void TTerminalProgress::SetPosition(int Value) {
    TProgressTracker::SetPosition(Value);
    const auto Now = std::chrono::steady_clock::now();
    // The last entry is always drawn; in between, a terminal needs no more than a few frames
    // a second.
    if (Value == Max() || !FShown || Now - FLastDraw >= RedrawEvery) {
        FLastDraw = Now;
        Draw();
    }
}

void TTerminalProgress::Draw() {
    const long long Span = std::max(1LL, static_cast<long long>(Max()) - Min());
    const long long Done = std::clamp(static_cast<long long>(Position()) - Min(), 0LL, Span);
    const auto Filled = static_cast<std::size_t>(Done * BarWidth / Span);
    const std::string Bar = std::string(Filled, '#') + std::string(BarWidth - Filled, ' ');
    if (FCount == TBarCount::Kibibytes)
        std::fprintf(FTerminal, "\r[%s] %d of %d KiB", Bar.c_str(), Position(), Max());
    else
        std::fprintf(FTerminal, "\r[%s] entry %d of %d", Bar.c_str(), Position(), Max());
    std::fflush(FTerminal);
    FShown = true;
}

void TTerminalProgress::Clear() {
    if (!FShown)
        return;
    std::fputs("\r\033[K", FTerminal);
    std::fflush(FTerminal);
    FShown = false;
}

} // namespace cli
