#include "forms/qt/QtLabel.h"

#include <QFontMetrics>
#include <QLabel>

namespace forms {

TQtLabel::TQtLabel() : TQtControl(new QLabel) {
    auto* Label = As<QLabel>();
    // By default QLabel guesses the format and would render text that looks like HTML as markup.
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setMargin(0);
    Label->setIndent(0);
}

void TQtLabel::SetText(const std::string& Text) {
    As<QLabel>()->setText(ToQString(Text));
}

// Measures the given text, not the one shown, so a font change makes earlier results stale.
TSize TQtLabel::MeasureText(const std::string& Text) const {
    const QFontMetrics Metrics(Widget()->font());
    return {Metrics.horizontalAdvance(ToQString(Text)), Metrics.height()};
}

} // namespace forms
