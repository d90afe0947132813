// What the unpacker moves as it works: a range and a position, nothing about how they are shown.
// The window's progress bar implements it; so do the command line's bar and the tests' recorder.
#pragma once

class IProgressDisplay {
public:
    virtual ~IProgressDisplay() = default;

    virtual int Min() const = 0;
    virtual void SetMin(int Value) = 0;
    virtual int Max() const = 0;
    virtual void SetMax(int Value) = 0;
    virtual int Position() const = 0;
    virtual void SetPosition(int Value) = 0;
};
