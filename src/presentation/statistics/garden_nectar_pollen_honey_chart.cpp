// The pollinator line chart with its grid and per-point tooltips.
#include "presentation/statistics/garden_nectar_pollen_honey_chart.h"

#include "presentation/statistics/chart_painting.h"
#include "services/statistics/season_slots.h"

#include <QPainter>
#include <QPainterPath>

namespace hortana::presentation {

namespace {

// Draws nectar, pollen and honey as three lines over ten season slots and finds the slot under a
// touch. recalculate() fills m_chart, which painting and tooltips then read. point() is the one
// mapping from slot and value to item coordinates, so grid, lines, touch and tooltip stay aligned.
// The inset keeps the plot away from the edges, which leaves room for half the width of the thick
// strokes.
constexpr qreal inset = 6.0;

} // namespace

GardenNectarPollenHoneyChart::GardenNectarPollenHoneyChart(QQuickItem *parent) : SeasonChartItem(parent)
{
    setImplicitHeight(160);
}

void GardenNectarPollenHoneyChart::recalculate(const QList<domain::GardenPlant> &plants)
{
    m_chart = services::NectarPollenHoneyChart::compute(plants);
}

// Slots 0 to 9 span the width between the insets, and values rise from the bottom inset to yMax at
// the top one. In an item 192 wide, w is 180 and slot 3 lies at x = 6 + 3 / 9.0 * 180 = 66. The
// 9.0 matters: an integer division would put slots 0 to 8 on the left edge.
QPointF GardenNectarPollenHoneyChart::point(int slot, double value) const
{
    const qreal w = width() - 2 * inset;
    const qreal h = height() - 2 * inset;
    return {inset + slot / 9.0 * w, inset + h - value / m_chart.yMax * h};
}

int GardenNectarPollenHoneyChart::slotAt(qreal x, qreal y) const
{
    if (y < 0 || y >= height())
        return -1;
    // The nearest slot within 10 units.
    for (int slot = 0; slot < 10; ++slot) {
        // Slots are tried from the left and the first within reach wins, so where points lie less
        // than 20 units apart the lower slot is returned.
        if (std::abs(point(slot, 0).x() - x) <= 10.0)
            return slot;
    }
    return -1;
}

QString GardenNectarPollenHoneyChart::tooltipText(int slot) const
{
    // QML can call this with any number, so the range is checked before the slot indexes the
    // series.
    if (slot < 0 || slot > 9)
        return {};
    return chartText(services::SeasonSlots::phaseKey(slot)) + u"\n\n"_qs + chartText(u"tnectar"_qs) + u": "_qs
           + QString::number(m_chart.nectar[slot], 'f', 1) + u"Ø\n"_qs + chartText(u"tpollen"_qs) + u": "_qs
           + QString::number(m_chart.pollen[slot], 'f', 1) + u"Ø\n"_qs + chartText(u"tHONEY"_qs) + u": "_qs
           + QString::number(m_chart.honey[slot], 'f', 1) + u" kg"_qs;
}

void GardenNectarPollenHoneyChart::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0xFFE0E0E0), 0.8));
    for (int i = 0; i <= 4; ++i) {
        const qreal y = point(0, m_chart.yMax / 4.0 * i).y();
        painter->drawLine(QPointF(inset, y), QPointF(width() - inset, y));
    }
    for (int slot = 0; slot < 10; ++slot) {
        const qreal x = point(slot, 0).x();
        painter->drawLine(QPointF(x, inset), QPointF(x, height() - inset));
    }
    const auto drawLine = [&](const services::SlotValues &values, QColor colour, qreal lineWidth) {
        QPainterPath path(point(0, values[0]));
        for (int slot = 1; slot < 10; ++slot)
            path.lineTo(point(slot, values[slot]));
        painter->setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    };
    drawLine(m_chart.nectar, QColor(0xFFFFE082), 3);
    drawLine(m_chart.pollen, QColor(0xFFFF6F00), 3);
    // Honey comes last so that its wider line lies on top where the lines cross.
    drawLine(m_chart.honey, QColor(0xFFFFC107), 5);

    const int slot = touchedSlot();
    if (slot < 0)
        return;
    // One entry per line at the touched slot, as the chart selects a point of each; side by
    // side, since three stacked entries do not fit the chart's height.
    const QString text = tooltipText(slot);
    const QList<TooltipLine> entry{TooltipLine{text, Qt::white, QFont::DemiBold, 11}};
    const qreal x = point(slot, 0).x();
    for (int line = -1; line <= 1; ++line)
        drawChartTooltip(*painter, boundingRect(), x + line * 126.0, height(), entry, 120);
}

} // namespace hortana::presentation
