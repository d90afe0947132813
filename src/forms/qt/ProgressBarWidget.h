// Draws a progress bar with the style's progress bar, from the fill the bar decided on, and
// keeps the bar's range and position for assistive technology. QProgressBar is not used: it
// animates an empty range as "busy" and moves its value below the minimum when a new range
// leaves it outside.
#pragma once

#include <QWidget>

namespace forms {

class TProgressBarWidget : public QWidget {
public:
    TProgressBarWidget();

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    void SetValues(int Min, int Max, int Position);
    void SetFill(int Fill) { FFill = Fill; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FFill = 0;
};

} // namespace forms
