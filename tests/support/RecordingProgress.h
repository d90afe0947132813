// A progress display that remembers every value set on it, in order, so a test can check
// the whole sequence a run produced and not just where it ended.
#pragma once

#include "rtl/ProgressDisplay.h"

#include <string>
#include <vector>

namespace snftest {

class TRecordingProgress : public rtl::IProgressDisplay {
public:
    // Starts away from zero, so a position the run never set shows up as untouched.
    explicit TRecordingProgress(int Position = 77) : FPosition(Position) {}

    int Min() const { return FMin; }
    void SetMin(int Value) override { Record("Min", FMin, Value); }
    int Max() const { return FMax; }
    void SetMax(int Value) override { Record("Max", FMax, Value); }
    int Position() const { return FPosition; }
    void SetPosition(int Value) override { Record("Position", FPosition, Value); }

    // Each set as "Name=Value", e.g. {"Min=0", "Max=3", "Position=1"}.
    const std::vector<std::string>& Log() const { return FLog; }

    // What one run that finished Finished of Count entries leaves in the log.
    static std::vector<std::string> RunLog(int Count, int Finished) {
        std::vector<std::string> Log{"Min=0", "Max=" + std::to_string(Count)};
        for (int K = 1; K <= Finished; ++K)
            Log.push_back("Position=" + std::to_string(K));
        return Log;
    }

private:
    void Record(const char* Name, int& Field, int Value) {
        Field = Value;
        FLog.push_back(std::string(Name) + "=" + std::to_string(Value));
    }

    int FMin = 0;
    int FMax = 100;
    int FPosition;
    std::vector<std::string> FLog;
};

} // namespace snftest
