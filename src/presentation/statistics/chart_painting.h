// Drawing pieces the statistics charts share: translated texts, dark tooltips, rods with
// rounded tops and digits outlined in black.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace hortana::presentation {

// The text of `key` in the active language; the key itself without a language loaded.
[[nodiscard]] QString chartText(const QString &key);

struct TooltipLine final
{
    QString text;
    QColor color;
    int weight = QFont::Normal;
    int pixelSize = 12;
};

// A box of black at 85 % opacity with corner radius 12, at most `maxWidth` wide, centred
// over `anchorX` and standing above `anchorY` (below the top edge when there is no room).
QRectF drawChartTooltip(QPainter &painter, const QRectF &bounds, qreal anchorX, qreal anchorY,
                        const QList<TooltipLine> &lines, qreal maxWidth = 120.0);

// A rectangle whose two top corners are rounded with `radius` (square when 0).
[[nodiscard]] QPainterPath roundedTopRect(const QRectF &rect, qreal radius);

// White bold digits with black outline shadows, centred in `box`.
void drawOutlinedText(QPainter &painter, const QRectF &box, const QString &text, int pixelSize);

} // namespace hortana::presentation
