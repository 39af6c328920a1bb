// Input tracking and touch of the seasonal charts.
#include "presentation/statistics/season_chart_item.h"

#include <QHoverEvent>
#include <QMouseEvent>

namespace hortana::presentation {

// Keeps the inputs of a ten-slot chart, has its figures recomputed when they change, and tracks
// the slot under the pointer. A new plant set, its plantsChanged signal and a new revision lead to
// refresh(), which passes the plants to the subclass's recalculate() and schedules a repaint. A
// new touched slot repaints without recomputing.
SeasonChartItem::SeasonChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void SeasonChartItem::setGardenPlants(GardenPlantSet *plants)
{
    if (m_plants == plants)
        return;
    // Otherwise the previous set would go on triggering refreshes.
    disconnect(m_plantsConnection);
    m_plants = plants;
    if (plants)
        m_plantsConnection = connect(plants, &GardenPlantSet::plantsChanged, this, &SeasonChartItem::refresh);
    emit gardenPlantsChanged();
    refresh();
}

void SeasonChartItem::setGardenRevision(int revision)
{
    if (m_revision == revision)
        return;
    m_revision = revision;
    emit gardenRevisionChanged();
    refresh();
}

void SeasonChartItem::setTouchedSlot(int slot)
{
    if (m_touchedSlot == slot)
        return;
    m_touchedSlot = slot;
    emit touchedSlotChanged();
    update();
}

QList<domain::GardenPlant> SeasonChartItem::currentPlants() const
{
    return m_plants ? m_plants->plants() : QList<domain::GardenPlant>{};
}

void SeasonChartItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    refresh();
}

void SeasonChartItem::refresh()
{
    // Properties set during creation are not computed one by one; componentComplete() refreshes
    // once for them.
    if (!isComponentComplete())
        return;
    recalculate(currentPlants());
    ++m_computeCount;
    emit computed();
    update();
}

// With width 300 and gap 10 a group is 20 wide, so slot 0 is centred at 15 and slot 9 at 285.
qreal SeasonChartItem::groupCentre(int slot, qreal gap) const
{
    const qreal groupWidth = (width() - 10 * gap) / 10.0;
    return gap / 2.0 + slot * (groupWidth + gap) + groupWidth / 2.0;
}

int SeasonChartItem::slotAt(qreal x, qreal y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return -1;
    // Slots are equal tenths including the gaps: at width 300, x 45 is slot 1.
    return qBound(0, int(x / (width() / 10.0)), 9);
}

void SeasonChartItem::hoverMoveEvent(QHoverEvent *event)
{
    setTouchedSlot(slotAt(event->position().x(), event->position().y()));
}

void SeasonChartItem::hoverLeaveEvent(QHoverEvent *)
{
    setTouchedSlot(-1);
}

void SeasonChartItem::mousePressEvent(QMouseEvent *event)
{
    setTouchedSlot(slotAt(event->position().x(), event->position().y()));
    event->accept();
}

} // namespace hortana::presentation
