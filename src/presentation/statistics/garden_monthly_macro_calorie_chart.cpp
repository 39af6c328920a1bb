// The seasonal calorie bars with their red 60000 kcal guides and tooltip.
#include "presentation/statistics/garden_monthly_macro_calorie_chart.h"

#include "presentation/statistics/chart_painting.h"
#include "services/statistics/season_slots.h"

#include <QPainter>
#include <QPainterPath>

namespace hortana::presentation {

namespace {

// Stacks the carbohydrate, fat and protein calories of each season slot into one bar above red
// horizontal guides. The chart filled by recalculate feeds the hit test, the tooltip texts and the
// painting. The painted tooltip reuses the strings of tooltipTexts by position, so their order and
// trailing line breaks must match what paint expects. The three colours tie bar segments to their
// tooltip lines.
const QColor carbsColour(0xFFFFEB3B);
const QColor fatColour(0xFF4CAF50);
const QColor proteinColour(0xFF2196F3);

} // namespace

GardenMonthlyMacroCalorieChart::GardenMonthlyMacroCalorieChart(QQuickItem *parent) : SeasonChartItem(parent)
{
    setImplicitHeight(240);
}

void GardenMonthlyMacroCalorieChart::recalculate(const QList<domain::GardenPlant> &plants)
{
    m_chart = services::MacroCalorieChart::compute(plants);
}

int GardenMonthlyMacroCalorieChart::slotAt(qreal x, qreal y) const
{
    const int slot = SeasonChartItem::slotAt(x, y);
    // A slot without calories has no bar and is reported as no hit.
    return slot >= 0 && m_chart.slotTotal(slot) > 0 ? slot : -1;
}

QStringList GardenMonthlyMacroCalorieChart::tooltipTexts(int slot) const
{
    if (slot < 0 || slot > 9)
        return {};
    using services::formatKcal;
    // Always five entries in a fixed order, zero values included, because paint picks them by
    // index and strips their line breaks.
    return {chartText(services::SeasonSlots::phaseKey(slot)) + u"\n\n"_qs,
            u"🟡 "_qs + formatKcal(m_chart.carbsKcal[slot]) + u" kcal\n"_qs,
            u"🟢 "_qs + formatKcal(m_chart.fatKcal[slot]) + u" kcal\n"_qs,
            u"🔵 "_qs + formatKcal(m_chart.proteinKcal[slot]) + u" kcal\n\n"_qs,
            u"Σ "_qs + formatKcal(m_chart.slotTotal(slot)) + u" kcal"_qs};
}

void GardenMonthlyMacroCalorieChart::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const double step = services::MacroCalorieChart::gridStepKcal;
    // The extra 0.5 keeps a guide that falls exactly on yMax from being lost to rounding: a yMax
    // of twice the step gives two guides.
    for (double value = step; value <= m_chart.yMax + 0.5; value += step) {
        // The exact comparison holds because the first pass uses the very value assigned from
        // step.
        const bool first = value == step;
        QColor red(0xFFF44336);
        if (!first)
            red.setAlphaF(0.35);
        painter->setPen(QPen(red, first ? 2.5 : 1.2));
        // The limits are half the pen widths 2.5 and 1.2, so a guide at the top edge is not cut in
        // half.
        const qreal y = std::max(yOf(value), first ? 1.25 : 0.6);
        painter->drawLine(QPointF(0, y), QPointF(width(), y));
    }

    for (int slot = 0; slot < 10; ++slot) {
        const double total = m_chart.slotTotal(slot);
        if (total <= 0)
            continue;
        const qreal centre = groupCentre(slot, groupGap);
        const QRectF rod(centre - rodWidth / 2.0, yOf(total), rodWidth, height() - yOf(total));
        painter->save();
        // The clip rounds the top of the whole stack, so it does not matter which nutrient is
        // uppermost.
        painter->setClipPath(roundedTopRect(rod, 6.0));
        painter->setPen(Qt::NoPen);
        double running = 0;
        // Stacked from the bottom as carbs, fat, protein. With 100, 0 and 50 kcal, carbs cover 0
        // to 100, fat is skipped and protein covers 100 to 150.
        for (const auto &[value, colour] : {std::pair{m_chart.carbsKcal[slot], carbsColour},
                                            std::pair{m_chart.fatKcal[slot], fatColour},
                                            std::pair{m_chart.proteinKcal[slot], proteinColour}}) {
            if (value <= 0)
                continue;
            const qreal bottom = yOf(running);
            running += value;
            painter->setBrush(colour);
            painter->drawRect(QRectF(rod.left(), yOf(running), rod.width(), bottom - yOf(running)));
        }
        painter->restore();
    }

    const int slot = touchedSlot();
    // A slot touched earlier can lose its bar when the plants change, and then no tooltip is
    // drawn.
    if (slot < 0 || m_chart.slotTotal(slot) <= 0)
        return;
    const QStringList texts = tooltipTexts(slot);
    // Removes one line break from each of the first four texts: the season and protein lines keep
    // one of their two as a gap, the carbs and fat lines keep none. The total has none to remove.
    QList<TooltipLine> lines{{texts[0].chopped(1), Qt::white, QFont::Bold, 13},
                             {texts[1].chopped(1), carbsColour, QFont::Normal, 12},
                             {texts[2].chopped(1), fatColour, QFont::Normal, 12},
                             {texts[3].chopped(1), proteinColour, QFont::Normal, 12},
                             {texts[4], Qt::white, QFont::Bold, 12}};
    drawChartTooltip(*painter, boundingRect(), groupCentre(slot, groupGap), yOf(m_chart.slotTotal(slot)), lines);
}

} // namespace hortana::presentation
