// The onboarding spotlight's scrim: the window dimmed but for a rounded hole over the
// control the tour points at.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>

namespace hortana::presentation {

class SpotlightPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The hole in the item's coordinates; an empty rectangle paints no hole.
    Q_PROPERTY(QRectF hole READ hole WRITE setHole NOTIFY holeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit SpotlightPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] QRectF hole() const { return m_hole; }
    void setHole(const QRectF &hole);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void holeChanged();
    void radiusChanged();
    void colorChanged();

private:
    QRectF m_hole;
    qreal m_radius = 16;
    QColor m_color = QColor(0, 0, 0, 0x40);
};

} // namespace hortana::presentation
