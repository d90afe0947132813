#include "forms/qt/FormWidget.h"

#include "forms/Form.h"
#include "forms/TabOrder.h"
#include "forms/qt/NativeControl.h"

namespace forms {

TFormWidget::TFormWidget(TForm& Form) : FForm(Form) {}

bool TFormWidget::focusNextPrevChild(bool Next) {
    TWinControl* Target = FindNextControl(FForm, FForm.ActiveControl(), Next);
    if (!Target)
        return false;
    Target->Native().Widget()->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace forms
