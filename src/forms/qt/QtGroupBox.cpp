/*
 * Shows the control's text as the frame's title; NoFocus also makes later SetTabStop calls
 * ineffective.
 */
#include "forms/qt/QtGroupBox.h"

#include <QGroupBox>

namespace forms {

TQtGroupBox::TQtGroupBox() : TQtControl(new QGroupBox) {
    Widget()->setFocusPolicy(Qt::NoFocus);
}

void TQtGroupBox::SetText(const std::string& Text) {
    As<QGroupBox>()->setTitle(ToQString(Text));
}

} // namespace forms
