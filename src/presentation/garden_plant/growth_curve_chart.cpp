// The growth chart's painting and its axes.
#include "presentation/garden_plant/growth_curve_chart.h"

#include "presentation/garden_plant/garden_plant_figures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace hortana::presentation {

using namespace gardenplant;

namespace {

// The grey of the axes, lighter than the curve.
const QColor axisColour(0x9E, 0x9E, 0x9E);

// Paints a plant's growth curve with its axes, tick marks and a dot for the present state, and
// hands out the tick texts and positions as lists. The curve is fetched from growthCurveFor on
// each call, and line, ticks and dot are all positioned by place(), so they share one scale.
// paint() takes its marks from the same ageTicks() and widthTicks() lists. A plant change has to
// do two things: emit plantChanged for the bindings and call update() for the repaint.
QString tickText(double value)
{
    return QString::number(value, 'g', 4);
}

} // namespace

GrowthCurveChart::GrowthCurveChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Tick and dot positions depend on the item's size, so a resize has to announce them as
    // changed too.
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

QRectF GrowthCurveChart::plot() const
{
    // The tick marks reach 4 units below and to the left of this area, so bottomRoom and leftRoom
    // must leave space for them.
    return QRectF(0, 0, width(), height()).marginsRemoved(QMarginsF(leftRoom, topRoom, rightRoom, bottomRoom));
}

QPointF GrowthCurveChart::place(const GrowthCurve &curve, double age, double value) const
{
    const QRectF area = plot();
    return area.topLeft() + curvePosition(curve, age, value, area.width(), area.height());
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
    return place(curve, curve.presentAge, curve.presentDiameter);
}

// Finds the smallest step of 1, 2, 5 or 10 times a power of ten that cuts 0..top into at most
// `most` intervals. For 80 and 5, 80 / 5 = 16 gives the power 10; a step of 10 would make 8
// intervals, 20 makes 4, so the step is 20.
double GrowthCurveChart::tickStep(double top, int most)
{
    // Written as a negation so that NaN is turned away too. The 0.0 tells the callers to give no
    // ticks.
    if (!(top > 0.0) || most < 1)
        return 0.0;
    const double power = std::pow(10.0, std::floor(std::log10(top / most)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        // The small tolerance keeps a step that fits exactly from being lost to rounding.
        if (top / (factor * power) <= most + 1e-9)
            return factor * power;
    }
    return 10.0 * power;
}

QVariantList GrowthCurveChart::ageTicks() const
{
    QVariantList ticks;
    if (!m_plant)
        return ticks;
    const GrowthCurve curve = growthCurveFor(m_plant->gardenPlant(), m_plant->currentYear());
    const double step = curve.valid ? tickStep(curve.maxAge, 5) : 0.0;
    if (!(step > 0.0))
        return ticks;
    for (double age = 0.0; age <= curve.maxAge + 1e-9; age += step)
        ticks.append(QVariantMap{{u"text"_qs, tickText(age)}, {u"x"_qs, place(curve, age, 0.0).x()}});
    return ticks;
}

QVariantList GrowthCurveChart::widthTicks() const
{
    QVariantList ticks;
    if (!m_plant)
        return ticks;
    const GrowthCurve curve = growthCurveFor(m_plant->gardenPlant(), m_plant->currentYear());
    const double top = curve.valid ? curveTop(curve) : 0.0;
    const double step = tickStep(top, 4);
    if (!(step > 0.0))
        return ticks;
    // Fractional steps such as 0.2 don't add up exactly; the tolerance keeps a tick that belongs
    // right at the top.
    for (double value = 0.0; value <= top + 1e-9; value += step)
        ticks.append(QVariantMap{{u"text"_qs, tickText(value)}, {u"y"_qs, place(curve, 0.0, value).y()}});
    return ticks;
}

void GrowthCurveChart::paint(QPainter *painter)
{
    if (!m_plant)
        return;
    const GrowthCurve curve = growthCurveFor(m_plant->gardenPlant(), m_plant->currentYear());
    // points.first() below needs at least one point.
    if (!curve.valid || curve.points.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF area = plot();
    painter->setPen(QPen(axisColour, 1));
    painter->drawLine(area.bottomLeft(), area.bottomRight());
    painter->drawLine(area.bottomLeft(), area.topLeft());
    for (const QVariant &tick : ageTicks()) {
        const double x = tick.toMap().value(u"x"_qs).toDouble();
        painter->drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
    }
    for (const QVariant &tick : widthTicks()) {
        const double y = tick.toMap().value(u"y"_qs).toDouble();
        painter->drawLine(QPointF(area.left() - 4, y), QPointF(area.left(), y));
    }
    QPainterPath path;
    path.moveTo(place(curve, curve.points.first().x(), curve.points.first().y()));
    for (qsizetype i = 1; i < curve.points.size(); ++i)
        path.lineTo(place(curve, curve.points[i].x(), curve.points[i].y()));
    painter->setPen(QPen(QColor(0x4C, 0xAF, 0x50), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xF4, 0x43, 0x36));
    // Painted last so that it lies on top of the line. It marks the plant's own diameter, so it
    // can lie off the curve.
    painter->drawEllipse(place(curve, curve.presentAge, curve.presentDiameter), 5.0, 5.0);
}

} // namespace hortana::presentation
