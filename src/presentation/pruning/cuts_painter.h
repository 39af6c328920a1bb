// The proposed cuts drawn over a photo: each a short red line with a white rim across the
// branch at its angle, and its number in a red badge beside the line's middle.
#pragma once

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace hortana::presentation {

class CutsPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // {x, y, angle} per cut: x and y as fractions of the width and height from the top
    // left, the angle in degrees turning clockwise from the horizontal.
    Q_PROPERTY(QVariantList cuts READ cuts WRITE setCuts NOTIFY cutsChanged)

public:
    static constexpr quint32 cutRed = 0xFFE53935;
    static constexpr double badgeDistance = 17;

    explicit CutsPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList cuts() const { return m_cuts; }
    void setCuts(const QVariantList &cuts);

    // The length of every cut line on a canvas of `size`: 0.16 of its shorter side, 30 to 80.
    [[nodiscard]] static double lineLength(const QSizeF &size);

    void paint(QPainter *painter) override;

signals:
    void cutsChanged();

private:
    QVariantList m_cuts;
};

} // namespace hortana::presentation
