// The growth chart's painting.
#include "presentation/garden_plant/growth_curve_chart.h"

#include "presentation/garden_plant/garden_plant_figures.h"

#include <QPainter>
#include <QPainterPath>

namespace hortana::presentation {

using namespace gardenplant;

GrowthCurveChart::GrowthCurveChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &GrowthCurveChart::plantChanged);
    connect(this, &QQuickItem::heightChanged, this, &GrowthCurveChart::plantChanged);
}

void GrowthCurveChart::setPlant(GardenPlantHandle *plant)
{
    if (plant == m_plant)
        return;
    if (m_plant)
        disconnect(m_plant, nullptr, this, nullptr);
    m_plant = plant;
    if (m_plant) {
        connect(m_plant, &GardenPlantHandle::changed, this, [this] {
            emit plantChanged();
            update();
        });
    }
    emit plantChanged();
    update();
}

bool GrowthCurveChart::drawn() const
{
    return m_plant && growthCurveFor(m_plant->gardenPlant(), m_plant->currentYear()).valid;
}

QPointF GrowthCurveChart::dotPosition() const
{
    if (!m_plant)
        return {};
    const GrowthCurve curve = growthCurveFor(m_plant->gardenPlant(), m_plant->currentYear());
    if (!curve.valid)
        return {};
    return curvePosition(curve, curve.presentAge, curve.presentDiameter, width(), height());
}

void GrowthCurveChart::paint(QPainter *painter)
{
    if (!m_plant)
        return;
    const GrowthCurve curve = growthCurveFor(m_plant->gardenPlant(), m_plant->currentYear());
    if (!curve.valid || curve.points.isEmpty())
        return;
    const double w = width();
    const double h = height();
    QPainterPath path;
    path.moveTo(curvePosition(curve, curve.points.first().x(), curve.points.first().y(), w, h));
    for (qsizetype i = 1; i < curve.points.size(); ++i)
        path.lineTo(curvePosition(curve, curve.points[i].x(), curve.points[i].y(), w, h));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x4C, 0xAF, 0x50), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xF4, 0x43, 0x36));
    painter->drawEllipse(curvePosition(curve, curve.presentAge, curve.presentDiameter, w, h), 5.0, 5.0);
}

} // namespace hortana::presentation
