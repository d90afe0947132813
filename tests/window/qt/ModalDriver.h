// Answers the modal windows a click opens, as a person at the keyboard would, from a timer that
// keeps running inside their own event loops. A window nobody expected is closed and noted, and
// windows are closed when an expected one does not come in time, so a test can never hang.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class TModalDriver : public QObject {
public:
    // Acts on one modal window; it should close it (Enter, Escape) or the deadline will.
    using TAnswer = std::function<void(QWidget* Modal)>;

    explicit TModalDriver(int DeadlineMs = 10000);

    // The next modal window that comes up gets this answer.
    void Expect(TAnswer Answer);

    // Expected windows that never came, and titles of the ones closed for being unexpected or
    // for outstaying the deadline. Both empty after a test that went as planned.
    int Pending() const { return static_cast<int>(FAnswers.size()); }
    const QStringList& Unexpected() const { return FUnexpected; }

private:
    void Poll();

    QTimer FTimer;
    int FDeadlineMs;
    int FWaitedMs = 0;
    std::deque<TAnswer> FAnswers;
    QPointer<QWidget> FAnswered;
    QStringList FUnexpected;
};
