// Stacked bars of the blossoming ground per blossom colour and season slot.
#pragma once

#include "presentation/statistics/season_chart_item.h"
#include "services/statistics/seasonal_charts.h"

namespace hortana::presentation {

class GardenBlossomAreaBarsWidget : public SeasonChartItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double yMax READ yMax NOTIFY computed)
    Q_PROPERTY(bool empty READ empty NOTIFY computed)

public:
    static constexpr qreal groupGap = 4.0;
    static constexpr qreal rodWidth = 26.0;

    explicit GardenBlossomAreaBarsWidget(QQuickItem *parent = nullptr);

    [[nodiscard]] double yMax() const { return m_chart.yMax; }
    [[nodiscard]] bool empty() const { return m_chart.values.isEmpty(); }
    [[nodiscard]] const services::BlossomAreaChart &chart() const { return m_chart; }
    // The tooltip lines of a slot: its season and one "● n m²" line per colour in it.
    [[nodiscard]] Q_INVOKABLE QStringList tooltipTexts(int slot) const;
    [[nodiscard]] int slotAt(qreal x, qreal y) const override;

    void paint(QPainter *painter) override;

protected:
    void recalculate(const QList<domain::GardenPlant> &plants) override;

private:
    [[nodiscard]] QRectF rodRect(int slot) const;

    services::BlossomAreaChart m_chart;
};

} // namespace hortana::presentation
