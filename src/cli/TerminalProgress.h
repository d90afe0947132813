// A one-line progress bar on a terminal, for the command line: "[####    ] entry k of N", or
// "[####    ] k of N KiB" for a run that goes by the archive's bytes.
// It redraws at most a few times a second, so tens of thousands of tiny entries cost nothing,
// it is never as wide as the terminal (redrawn narrower after a resize, the count alone where
// no bar fits), and it wipes its line when cleared, leaving the terminal as it was.
#pragma once

#include "cli/ProgressTracker.h"

#include <chrono>
#include <cstdio>

namespace cli {

// What the range counts.
enum class TBarCount { Entries, Kibibytes };

class TTerminalProgress : public TProgressTracker {
public:
    explicit TTerminalProgress(std::FILE* Terminal, TBarCount Count = TBarCount::Entries);
    ~TTerminalProgress() override;
    TTerminalProgress(const TTerminalProgress&) = delete;
    TTerminalProgress& operator=(const TTerminalProgress&) = delete;

    void SetMax(int Value) override;
    void SetPosition(int Value) override;

    // Wipes the bar's line, so that a message or the prompt starts on a clean line.
    void Clear();

private:
    void Draw();

    std::FILE* FTerminal;
    TBarCount FCount;
    bool FShown = false;
    std::size_t FDrawn = 0; // the length of the line on the terminal
    int FColumns = -1;      // the terminal's width, 0 where it cannot be told; -1 until asked
    std::chrono::steady_clock::time_point FLastDraw{};
};

} // namespace cli
