// The podium behind the three best players: the second's block on the left, the first's in
// the middle, the third's on the right, each with its top face and its digit.
#pragma once

#include <QQuickPaintedItem>

namespace hortana::presentation {

class TopThreeCustomPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TopThreeCustomPainter(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    // The block of a place (1, 2 or 3) in an area of `size`, where its digit is centred.
    [[nodiscard]] static QRectF blockFor(int place, QSizeF size);
};

} // namespace hortana::presentation
