// Stacked bars of the kilocalories of carbohydrates, fat and protein per season slot.
#pragma once

#include "presentation/statistics/season_chart_item.h"
#include "services/statistics/seasonal_charts.h"

namespace hortana::presentation {

class GardenMonthlyMacroCalorieChart : public SeasonChartItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double yMax READ yMax NOTIFY computed)

public:
    static constexpr qreal groupGap = 12.0;
    static constexpr qreal rodWidth = 26.0;

    explicit GardenMonthlyMacroCalorieChart(QQuickItem *parent = nullptr);

    [[nodiscard]] double yMax() const { return m_chart.yMax; }
    [[nodiscard]] const services::MacroCalorieChart &chart() const { return m_chart; }
    // Title, carbohydrate, fat, protein and sum lines of a slot's tooltip.
    [[nodiscard]] Q_INVOKABLE QStringList tooltipTexts(int slot) const;
    [[nodiscard]] int slotAt(qreal x, qreal y) const override;

    void paint(QPainter *painter) override;

protected:
    void recalculate(const QList<domain::GardenPlant> &plants) override;

private:
    [[nodiscard]] qreal yOf(double kcal) const { return height() - kcal / m_chart.yMax * height(); }

    services::MacroCalorieChart m_chart;
};

} // namespace hortana::presentation
