// The blossom flower and the pollination ring.
#include "presentation/panels/planning_charts.h"

#include "services/statistics/planning_panel_figures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::presentation {

namespace planning = services::planning;

FlowerChart::FlowerChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// An equal list neither signals nor repaints. The signal also tells QML to read petalCount again,
// as both properties share it.
void FlowerChart::setShares(const QVariantList &shares)
{
    if (m_shares == shares)
        return;
    m_shares = shares;
    emit sharesChanged();
    update();
}

// Counts per entry, as paint() does; paint() clamps a share to 0..1 first.
int FlowerChart::petalCount() const
{
    int petals = 0;
    for (const QVariant &entry : m_shares)
        petals += planning::petalCount(entry.toMap().value(u"share"_qs).toDouble());
    return petals;
}

// Lays the colours' sectors end to end round the circle, `start` carrying the angle from one to
// the next. A share of 0.25 sweeps 90 degrees, from -90 (up) to 0 (three o'clock).
void FlowerChart::paint(QPainter *painter)
{
    const double w = std::min(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = w / 2.2;
    const double bulge = w / 6.0;
    // Degrees clockwise from straight up; screen y grows downwards, so sin and cos of the
    // angle in radians place it clockwise.
    double start = -90.0;
    painter->setPen(Qt::NoPen);
    for (const QVariant &entry : m_shares) {
        const QVariantMap share = entry.toMap();
        // finiteOrZero() has to come first: std::clamp lets NaN through, and it would spoil
        // `start` for the colours that follow.
        const double s = std::clamp(planning::finiteOrZero(share.value(u"share"_qs).toDouble()), 0.0, 1.0);
        QColor colour = share.value(u"colour"_qs).value<QColor>();
        colour.setAlphaF(0.9);
        const int petals = planning::petalCount(s);
        const double sweep = s * 360.0;
        // With no petals the loop is skipped, and with it the division by `petals`; the sector
        // still counts in `start` and stays blank.
        for (int k = 0; k < petals; ++k) {
            // The middle of the petal's slice: three petals in a sweep of 90 from -90 point to
            // -75, -45 and -15 degrees.
            const double theta = (start + sweep / petals * k + sweep / petals / 2.0) * std::numbers::pi / 180.0;
            const QPointF tip = centre + radius * QPointF(std::cos(theta), std::sin(theta));
            const QPointF middle = (centre + tip) / 2.0;
            // At right angles to the petal's axis. A quadratic curve reaches half way to its
            // control point, so the petal is `bulge` wide at its middle.
            const QPointF side = bulge * QPointF(std::sin(theta), -std::cos(theta));
            QPainterPath petal(centre);
            petal.quadTo(middle + side, tip);
            petal.quadTo(middle - side, centre);
            painter->fillPath(petal, colour);
        }
        start += sweep;
    }
    // Drawn last, to cover the point where the petals meet.
    painter->setBrush(Qt::white);
    painter->setPen(QPen(QColor(0, 0, 0, 31), 1));
    painter->drawEllipse(centre, w / 8.0, w / 8.0);
}

PollinationPieChart::PollinationPieChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// NaN becomes 0 before the comparison, since NaN never equals itself and would signal on every
// call. The range is left to paint().
void PollinationPieChart::setInsectShare(double share)
{
    share = planning::finiteOrZero(share);
    if (m_insect == share)
        return;
    m_insect = share;
    emit sharesChanged();
    update();
}

void PollinationPieChart::setWindShare(double share)
{
    share = planning::finiteOrZero(share);
    if (m_wind == share)
        return;
    m_wind = share;
    emit sharesChanged();
    update();
}

// With insect 0.75 and wind 0.25 the spans are -4320 and -1440: wind starts at 1440 - 4320 = -2880
// and ends at -4320, which is straight up again.
void PollinationPieChart::paint(QPainter *painter)
{
    const QRectF square(0, 0, width(), height());
    painter->setPen(Qt::NoPen);
    // Qt's angles are in 1/16 degree, counter-clockwise from three o'clock: up is 90°,
    // clockwise is negative.
    const int insectSpan = int(std::lround(-std::clamp(m_insect, 0.0, 1.0) * 360.0 * 16.0));
    const int windSpan = int(std::lround(-std::clamp(m_wind, 0.0, 1.0) * 360.0 * 16.0));
    painter->setBrush(QColor(0xFF, 0xF1, 0x76));
    painter->drawPie(square, 90 * 16, insectSpan);
    painter->setBrush(QColor(0x90, 0xA4, 0xAE));
    // Starting from the rounded insect span leaves no gap between the two. Shares that sum to less
    // than 1 leave the rest of the ring open.
    painter->drawPie(square, 90 * 16 + insectSpan, windSpan);
    painter->setBrush(Qt::white);
    // The white disc turns the pie into a ring, so it must come after both slices.
    painter->drawEllipse(square.center(), width() / 5.0, width() / 5.0);
}

} // namespace hortana::presentation
