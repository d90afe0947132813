// What the engine moves as it works: a range and a position, nothing about how they are shown.
// The engine only sets them; a display that wants them back (the window's bar, the command
// line's bar, the tests' recorder) keeps its own.
#pragma once

namespace rtl {

class IProgressDisplay {
public:
    virtual ~IProgressDisplay() = default;

    virtual void SetMin(int Value) = 0;
    virtual void SetMax(int Value) = 0;
    virtual void SetPosition(int Value) = 0;
};

} // namespace rtl
