#include "forms/Label.h"

#include "forms/qt/NativeControl.h"

#include <QFontMetrics>
#include <QLabel>

namespace forms {

TLabel::TLabel() : TControl(std::make_unique<TNativeControl>(new QLabel)) {
    auto* Label = Native().As<QLabel>();
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setMargin(0);
    Label->setIndent(0);
}

// The caption's size is its advance and the font's text height, as the layout measured it.
void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (FAutoSize) {
        const QFontMetrics Metrics(Native().Widget()->font());
        AWidth = Metrics.horizontalAdvance(ToQString(Caption()));
        AHeight = Metrics.height();
    }
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLabel::ApplyCaption() {
    Native().As<QLabel>()->setText(ToQString(Caption()));
    SetBounds(Left(), Top(), Width(), Height());
}

} // namespace forms
