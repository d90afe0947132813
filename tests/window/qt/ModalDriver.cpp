#include "ModalDriver.h"

#include <QApplication>

namespace {

constexpr int TickMs = 10;

} // namespace

TModalDriver::TModalDriver(int DeadlineMs) : FDeadlineMs(DeadlineMs) {
    connect(&FTimer, &QTimer::timeout, this, &TModalDriver::Poll);
    FTimer.start(TickMs);
}

void TModalDriver::Expect(TAnswer Answer) {
    FAnswers.push_back(std::move(Answer));
}

void TModalDriver::Poll() {
    QWidget* Modal = QApplication::activeModalWidget();
    if (!Modal || !Modal->isVisible()) {
        FWaitedMs = 0;
        return;
    }
    // Answers go to whatever window is up, in turn: one still up after its answer (a typed folder
    // name keeps the file dialog open) can take the next.
    if (!FAnswers.empty()) {
        TAnswer Answer = std::move(FAnswers.front());
        FAnswers.pop_front();
        FAnswered = Modal;
        FWaitedMs = 0;
        Answer(Modal);
        return;
    }
    // Nothing left to say: an answered window gets until the deadline to go, any other goes now.
    FWaitedMs += TickMs;
    if (Modal == FAnswered && FWaitedMs < FDeadlineMs)
        return;
    FUnexpected << Modal->windowTitle();
    Modal->close();
}
