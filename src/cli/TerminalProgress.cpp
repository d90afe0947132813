#include "cli/TerminalProgress.h"

#include "rtl/Console.h"

#include <algorithm>
#include <string>

namespace cli {

namespace {

constexpr long long BarWidth = 30, MinBarWidth = 5;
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
    // Asked afresh after a resize: a line as wide as the terminal or wider wraps, and each
    // redraw would then leave a line behind.
    const bool Resized = rtl::TerminalResized();
    if (FColumns < 0 || Resized)
        FColumns = rtl::TerminalColumns(FTerminal);
    const std::string Count =
        FCount == TBarCount::Kibibytes
            ? std::to_string(Position()) + " of " + std::to_string(Max()) + " KiB"
            : "entry " + std::to_string(Position()) + " of " + std::to_string(Max());
    // The last column left free: some terminals wrap as soon as it is written.
    const auto CountWidth = static_cast<long long>(Count.size());
    const long long Room = FColumns > 0 ? FColumns - 1LL : BarWidth + 3 + CountWidth;
    const long long Width = std::min(BarWidth, Room - 3 - CountWidth);
    std::string Line;
    if (Width >= MinBarWidth) {
        const long long Span = std::max(1LL, static_cast<long long>(Max()) - Min());
        const long long Done = std::clamp(static_cast<long long>(Position()) - Min(), 0LL, Span);
        const auto Filled = static_cast<std::size_t>(Done * Width / Span);
        Line.append("[").append(Filled, '#').append(static_cast<std::size_t>(Width) - Filled, ' ');
        Line.append("] ").append(Count);
    } else {
        // Too narrow for a bar: the count alone, as much of it as fits.
        Line = Count.substr(0, static_cast<std::size_t>(std::max(0LL, Room)));
    }
    // A shorter line than the last one (after a resize) wipes what would stay of that.
    std::fprintf(FTerminal, "\r%s%s", Line.c_str(), Line.size() < FDrawn ? "\033[K" : "");
    FDrawn = Line.size();
    std::fflush(FTerminal);
    FShown = true;
}

void TTerminalProgress::Clear() {
    if (!FShown)
        return;
    std::fputs("\r\033[K", FTerminal);
    std::fflush(FTerminal);
    FShown = false;
    FDrawn = 0;
}

} // namespace cli
