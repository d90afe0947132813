// How the window's commands take turns, the same on both systems: the one place a command starts
// and the one place the window catches.
#pragma once

#include "rtl/Exception.h"

#include <deque>
#include <functional>
#include <utility>

namespace window {

// A command (a click, an archive given or dropped) asked for while another runs (a run lets the
// window system in) waits for it; a close asked for meanwhile waits too, then drops the commands
// still waiting. A failure goes to Failed, never into the toolkit's loop.
class TCommandTurns {
public:
    using TCommand = std::function<void()>;
    explicit TCommandTurns(std::function<void(const rtl::Exception&)> Failed)
        : FFailed(std::move(Failed)) {}

    void Add(TCommand Command) { FWaiting.push_back(std::move(Command)); }
    // Runs the commands waiting in turn, unless called from within one. True when a close asked
    // for meanwhile is due now.
    [[nodiscard]] bool Run() noexcept;
    // Whether the window may close now; otherwise the close is kept for the end of the turns.
    [[nodiscard]] bool MayClose() {
        FCloseAsked = FRunning;
        return !FRunning;
    }

private:
    std::function<void(const rtl::Exception&)> FFailed;
    std::deque<TCommand> FWaiting;
    bool FRunning = false, FCloseAsked = false;
};

} // namespace window
