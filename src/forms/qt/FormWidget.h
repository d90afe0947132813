// The Qt window behind a form: it moves the focus by the form's tab order.
#pragma once

#include <QWidget>

namespace forms {

class INativeFormListener;

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(INativeFormListener& Listener) : FListener(&Listener) {}

    void ForgetListener() { FListener = nullptr; }

protected:
    // Qt's own focus chain follows creation order and stops on every focusable widget; Tab and
    // Shift+Tab here visit the form's tab stops by TabOrder instead.
    bool focusNextPrevChild(bool Next) override;

private:
    INativeFormListener* FListener;
};

} // namespace forms
