// The growth chart of a garden plant: the species' modelled crown width over its life
// as a green curve and the plant's measured crown at its present age as a red dot,
// without axes or labels. Empty when the curve cannot be drawn.
#pragma once

#include "presentation/garden_plant/garden_plant_handle.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace hortana::presentation {

class GrowthCurveChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenPlantHandle *plant READ plant WRITE setPlant NOTIFY plantChanged)
    // Whether a curve is drawn (a maximum age, width, age and diameter are known).
    Q_PROPERTY(bool drawn READ drawn NOTIFY plantChanged)
    // Where the dot lies, in item coordinates (for tests and tooltips).
    Q_PROPERTY(QPointF dotPosition READ dotPosition NOTIFY plantChanged)

public:
    explicit GrowthCurveChart(QQuickItem *parent = nullptr);

    [[nodiscard]] GardenPlantHandle *plant() const { return m_plant; }
    void setPlant(GardenPlantHandle *plant);
    [[nodiscard]] bool drawn() const;
    [[nodiscard]] QPointF dotPosition() const;

    void paint(QPainter *painter) override;

signals:
    void plantChanged();

private:
    QPointer<GardenPlantHandle> m_plant;
};

} // namespace hortana::presentation
