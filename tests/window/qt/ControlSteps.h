// Steps the Qt window's tests drive the same way in more than one suite.
#pragma once

#include "rtl/Exception.h"
#include "window/qt/ProgressBar.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace controlsteps {

// What a click may throw: our own error (0), the standard library's (1), or something that is
// no exception at all (2).
[[noreturn]] inline void ThrowKind(int Kind) {
    if (Kind == 0)
        throw rtl::EReadError();
    if (Kind == 1)
        throw std::out_of_range("vector");
    throw 42;
}

// Sets a bar step by step, in order, from words such as "min=2 max=5 pos=3".
inline void ApplyBarSteps(TProgressBar& Bar, const std::string& Steps) {
    std::istringstream In(Steps);
    for (std::string Step; In >> Step;) {
        const int Value = std::stoi(Step.substr(Step.find('=') + 1));
        if (Step.rfind("min=", 0) == 0)
            Bar.SetMin(Value);
        else if (Step.rfind("max=", 0) == 0)
            Bar.SetMax(Value);
        else
            Bar.SetPosition(Value);
    }
}

} // namespace controlsteps
