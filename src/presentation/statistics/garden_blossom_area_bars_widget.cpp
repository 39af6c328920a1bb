// Stacked blossom area bars with their dashed guides and tooltip.
#include "presentation/statistics/garden_blossom_area_bars_widget.h"

#include "presentation/statistics/chart_painting.h"
#include "services/statistics/season_slots.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace hortana::presentation {

// Draws one bar per season slot, stacked by blossom colour, from a chart that recalculate rebuilds
// out of the plants. Painting, hit testing and the tooltips all read that one chart, and the
// segments and tooltip lines follow the same stacking order. The rectangle from rodRect shapes the
// bar and also anchors its tooltip.
GardenBlossomAreaBarsWidget::GardenBlossomAreaBarsWidget(QQuickItem *parent) : SeasonChartItem(parent)
{
    setImplicitHeight(240);
}

void GardenBlossomAreaBarsWidget::recalculate(const QList<domain::GardenPlant> &plants)
{
    m_chart = services::BlossomAreaChart::compute(plants);
}

// The bar stands on the item's bottom edge: at height 240 a rod of 60 starts at y 180. Half the
// rod width is taken off the group centre, so centre 100 gives a left edge of 87.
QRectF GardenBlossomAreaBarsWidget::rodRect(int slot) const
{
    const qreal rod = m_chart.rodHeight(slot, height());
    return {groupCentre(slot, groupGap) - rodWidth / 2.0, height() - rod, rodWidth, rod};
}

int GardenBlossomAreaBarsWidget::slotAt(qreal x, qreal y) const
{
    if (empty())
        return -1;
    const int slot = SeasonChartItem::slotAt(x, y);
    // Only a group with a bar answers a touch.
    return slot >= 0 && m_chart.slotTotal(slot) > 0 ? slot : -1;
}

QStringList GardenBlossomAreaBarsWidget::tooltipTexts(int slot) const
{
    if (slot < 0 || slot > 9)
        return {};
    QStringList texts{chartText(services::SeasonSlots::phaseKey(slot)) + u"\n\n"_qs};
    for (const auto &[colour, values] : m_chart.stackingOrder()) {
        // The raw value is tested, not the rounded text, so a colour with 0.3 m² keeps its line
        // and reads 0.
        if (values[slot] > 0)
            texts.append(u"● "_qs + QString::number(values[slot], 'f', 0) + u" m²"_qs);
    }
    return texts;
}

void GardenBlossomAreaBarsWidget::paint(QPainter *painter)
{
    if (m_chart.values.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Leaves 5 % of headroom above the highest value. The segments use this scale but are clipped
    // to a rod from rodHeight, so both scales have to agree.
    const qreal axisMax = 1.05 * m_chart.yMax;
    const qreal h = height();

    // Dashed guides every ceil(yMax ÷ 3).
    const double step = std::ceil(m_chart.yMax / 3.0);
    QPen guide(QColor(0xFFBDBDBD), 1.2, Qt::CustomDashLine);
    // Qt measures dash patterns in pen widths, so dividing by 1.2 yields dashes and gaps of 4
    // units.
    guide.setDashPattern({4.0 / 1.2, 4.0 / 1.2});
    painter->setPen(guide);
    for (double value = step; step > 0 && value <= axisMax; value += step) {
        const qreal y = h - value / axisMax * h;
        painter->drawLine(QPointF(0, y), QPointF(width(), y));
    }

    const auto stacked = m_chart.stackingOrder();
    for (int slot = 0; slot < 10; ++slot) {
        const double total = m_chart.slotTotal(slot);
        if (total <= 0)
            continue;
        const QRectF rod = rodRect(slot);
        const QPainterPath outline = roundedTopRect(rod, m_chart.roundedRodTop(slot) ? 8.0 : 0.0);
        painter->save();
        // Clipping gives the whole stack the rounded top, whichever colour ends up there. The
        // restore below lifts the clip before the outline is stroked, otherwise the outer half of
        // that line would be cut off.
        painter->setClipPath(outline);
        double running = 0;
        for (const auto &[colour, values] : stacked) {
            if (values[slot] <= 0)
                continue;
            const qreal bottom = h - running / axisMax * h;
            // Each segment starts where the last one ended: values 3 and 2 cover 0 to 3 and 3 to
            // 5.
            running += values[slot];
            const qreal top = h - running / axisMax * h;
            painter->setPen(QPen(Qt::white, 1.2));
            painter->setBrush(QColor::fromRgba(colour));
            painter->drawRect(QRectF(rod.left(), top, rod.width(), bottom - top));
        }
        painter->restore();
        painter->setPen(QPen(Qt::black, 1.2));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(outline);
    }

    const int slot = touchedSlot();
    // The total is checked again because the touched slot may have no bar after the plants change.
    if (slot >= 0 && m_chart.slotTotal(slot) > 0) {
        QList<TooltipLine> lines{{chartText(services::SeasonSlots::phaseKey(slot)) + u"\n"_qs, Qt::white,
                                  QFont::Bold, 13}};
        for (const auto &[colour, values] : stacked) {
            if (values[slot] > 0)
                lines.append({u"● "_qs + QString::number(values[slot], 'f', 0) + u" m²"_qs, QColor::fromRgba(colour),
                              QFont::DemiBold, 12});
        }
        const QRectF rod = rodRect(slot);
        drawChartTooltip(*painter, boundingRect(), rod.center().x(), rod.top(), lines);
    }
}

} // namespace hortana::presentation
