/*
 * Runs queued commands one after another until the queue is empty or a close is asked for, handing
 * each failure to FFailed.
 */
#include "window/CommandTurns.h"

#include <exception>

namespace window {

bool TCommandTurns::Run() noexcept {
    if (FRunning)
        return false;
    FRunning = true;
    while (!FWaiting.empty() && !FCloseAsked) {
        // Taken off the queue first, as Next may Add more.
        const TCommand Next = std::move(FWaiting.front());
        FWaiting.pop_front();
        try {
            Next();
        } catch (const std::exception& E) { // an rtl::Exception's what() is its message
            FFailed(rtl::Exception(E.what()));
        } catch (...) {
            FFailed(rtl::Exception("Unknown error"));
        }
    }
    FWaiting.clear();
    FRunning = false;
    return std::exchange(FCloseAsked, false);
}

} // namespace window
