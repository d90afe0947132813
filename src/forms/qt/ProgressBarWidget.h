// Draws a TProgressBar with the style's progress bar, from the bar's own range and position.
// QProgressBar is not used: it animates an empty range as "busy" and moves its value below the
// minimum when a new range leaves it outside.
#pragma once

#include <QWidget>

namespace forms {

class TProgressBar;

class TProgressBarWidget : public QWidget {
public:
    explicit TProgressBarWidget(const TProgressBar& Bar);

    const TProgressBar& Bar() const { return FBar; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    const TProgressBar& FBar;
};

} // namespace forms
