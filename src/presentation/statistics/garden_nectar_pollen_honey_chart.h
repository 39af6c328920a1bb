// Three lines over the season slots: mean nectar, mean pollen and honey yield in kg.
#pragma once

#include "presentation/statistics/season_chart_item.h"
#include "services/statistics/seasonal_charts.h"

namespace hortana::presentation {

class GardenNectarPollenHoneyChart : public SeasonChartItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double yMax READ yMax NOTIFY computed)

public:
    explicit GardenNectarPollenHoneyChart(QQuickItem *parent = nullptr);

    [[nodiscard]] double yMax() const { return m_chart.yMax; }
    [[nodiscard]] const services::NectarPollenHoneyChart &chart() const { return m_chart; }
    // The text each selected point's tooltip entry shows.
    [[nodiscard]] Q_INVOKABLE QString tooltipText(int slot) const;
    [[nodiscard]] int slotAt(qreal x, qreal y) const override;

    void paint(QPainter *painter) override;

protected:
    void recalculate(const QList<domain::GardenPlant> &plants) override;

private:
    [[nodiscard]] QPointF point(int slot, double value) const;

    services::NectarPollenHoneyChart m_chart;
};

} // namespace hortana::presentation
