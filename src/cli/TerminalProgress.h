// A one-line progress bar on a terminal, for the command line: "[####    ] entry k of N".
// It redraws at most a few times a second, so tens of thousands of tiny entries cost nothing,
// and it wipes its line when cleared, leaving the terminal as it was.
#pragma once

#include "unpack/ProgressDisplay.h"

#include <chrono>
#include <cstdio>

class TTerminalProgress : public IProgressDisplay {
public:
    explicit TTerminalProgress(std::FILE* Terminal);
    ~TTerminalProgress() override;
    TTerminalProgress(const TTerminalProgress&) = delete;
    TTerminalProgress& operator=(const TTerminalProgress&) = delete;

    int Min() const override { return FMin; }
    void SetMin(int Value) override;
    int Max() const override { return FMax; }
    void SetMax(int Value) override;
    int Position() const override { return FPosition; }
    void SetPosition(int Value) override;

    // Wipes the bar's line, so that a message or the prompt starts on a clean line.
    void Clear();

private:
    void Draw();

    std::FILE* FTerminal;
    int FMin = 0;
    int FMax = 0;
    int FPosition = 0;
    bool FShown = false;
    std::chrono::steady_clock::time_point FLastDraw{};
};
