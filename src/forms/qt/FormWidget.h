// The Qt window behind a TForm: it moves the focus by the form's tab order.
#pragma once

#include <QWidget>

namespace forms {

class TForm;

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TForm& Form);

protected:
    // Qt's own focus chain follows creation order and stops on every focusable widget; Tab and
    // Shift+Tab here visit the form's tab stops by TabOrder instead.
    bool focusNextPrevChild(bool Next) override;

private:
    TForm& FForm;
};

} // namespace forms
