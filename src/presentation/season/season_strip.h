// The year strip the season calendars draw on: centred, at most 600 wide, ten slots of a
// tenth of its width each, and the strip pictures shared by every calendar on screen.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <algorithm>

namespace hortana::presentation {

struct SeasonStrip final
{
    static constexpr qreal maxWidth = 600.0;
    static constexpr int slotCount = 10;

    QRectF box;

    // The strip for an item `itemWidth` wide whose picture is `aspect` (height / width) of its width.
    [[nodiscard]] static SeasonStrip centred(qreal itemWidth, qreal aspect)
    {
        const qreal w = std::min(itemWidth, maxWidth);
        return {QRectF((itemWidth - w) / 2.0, 0.0, w, aspect * w)};
    }
    [[nodiscard]] qreal slotWidth() const { return box.width() / slotCount; }
    // The square of slot `slot`, `inset` below the strip's top or, with `fromBottom`, above its bottom.
    [[nodiscard]] QRectF cell(int slot, qreal inset, bool fromBottom = false) const
    {
        const qreal side = slotWidth();
        const qreal top = fromBottom ? box.bottom() - inset - side : box.top() + inset;
        return {box.left() + slot * side, top, side, side};
    }
};

// The picture at "qrc:/assets/images/<name>.png", read once for the whole app.
[[nodiscard]] const QImage &seasonPicture(const QString &name);

} // namespace hortana::presentation
