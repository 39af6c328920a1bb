// What the garden report's sections share of their look: text styles in the report's
// fonts and the pale amber box of a section with nothing recorded.
#pragma once

#include "services/pdf/pdf_layout.h"

#include <QColor>

namespace hortana::services {

inline const QColor reportGrey(0x61, 0x61, 0x61);

[[nodiscard]] inline pdf::TextStyle reportText(double size, bool bold = false, QColor color = Qt::black)
{
    pdf::TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.color = color;
    return style;
}

// The hint of an empty section in regular 11 on pale amber, outlined in amber.
[[nodiscard]] inline pdf::ElementPtr amberHintBox(const QString &hint)
{
    pdf::BoxStyle style;
    style.padding = QMarginsF(10, 10, 10, 10);
    style.fill = QColor(0xFF, 0xF8, 0xE1);
    style.borderColor = QColor(0xFF, 0xC1, 0x07);
    style.borderWidth = 1;
    style.radius = 6;
    style.expand = true;
    return pdf::box(pdf::text(hint, reportText(11)), style);
}

} // namespace hortana::services
