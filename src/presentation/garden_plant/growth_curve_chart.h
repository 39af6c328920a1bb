// The growth chart of a garden plant: the species' modelled crown width over its life
// as a green curve and the plant's measured crown at its present age as a red dot, over
// an age axis and a width axis with their ticks (the view writes the tick labels and the
// axes' titles). Empty when the curve cannot be drawn.
#pragma once

#include "presentation/garden_plant/garden_plant_handle.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace hortana::presentation {

namespace gardenplant {
struct GrowthCurve;
}

class GrowthCurveChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenPlantHandle *plant READ plant WRITE setPlant NOTIFY plantChanged)
    // Whether a curve is drawn (a maximum age, width, age and diameter are known).
    Q_PROPERTY(bool drawn READ drawn NOTIFY plantChanged)
    // Where the dot lies, in item coordinates (for tests and tooltips).
    Q_PROPERTY(QPointF dotPosition READ dotPosition NOTIFY plantChanged)
    // The ticks of the age axis, [{text, x}], and of the width axis, [{text, y}], in item
    // coordinates: the view writes their labels there.
    Q_PROPERTY(QVariantList ageTicks READ ageTicks NOTIFY plantChanged)
    Q_PROPERTY(QVariantList widthTicks READ widthTicks NOTIFY plantChanged)
    Q_PROPERTY(qreal leftRoom READ leftRoomOf CONSTANT)
    Q_PROPERTY(qreal bottomRoom READ bottomRoomOf CONSTANT)
    Q_PROPERTY(qreal rightRoom READ rightRoomOf CONSTANT)

public:
    // Room left of and below the plot for the tick labels, above and right of it for the dot
    // and the last tick's label.
    static constexpr double leftRoom = 36.0, bottomRoom = 20.0, topRoom = 8.0, rightRoom = 12.0;

    explicit GrowthCurveChart(QQuickItem *parent = nullptr);
    [[nodiscard]] qreal leftRoomOf() const { return leftRoom; }
    [[nodiscard]] qreal bottomRoomOf() const { return bottomRoom; }
    [[nodiscard]] qreal rightRoomOf() const { return rightRoom; }

    [[nodiscard]] GardenPlantHandle *plant() const { return m_plant; }
    void setPlant(GardenPlantHandle *plant);
    [[nodiscard]] bool drawn() const;
    [[nodiscard]] QPointF dotPosition() const;
    [[nodiscard]] QVariantList ageTicks() const;
    [[nodiscard]] QVariantList widthTicks() const;

    // Round steps that cut 0..`top` into at most `most` parts: 1, 2 or 5 times a power of ten.
    [[nodiscard]] static double tickStep(double top, int most);

    void paint(QPainter *painter) override;

signals:
    void plantChanged();

private:
    [[nodiscard]] QRectF plot() const;
    [[nodiscard]] QPointF place(const gardenplant::GrowthCurve &curve, double age, double value) const;

    QPointer<GardenPlantHandle> m_plant;
};

} // namespace hortana::presentation
