// The base of the seasonal charts: a painted item over a garden's plants that computes its
// figures on first display and again only for a new plant list or a new garden revision.
#pragma once

#include "presentation/statistics/garden_plant_set.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace hortana::presentation {

class SeasonChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(hortana::presentation::GardenPlantSet *gardenPlants READ gardenPlants WRITE setGardenPlants NOTIFY
                   gardenPlantsChanged)
    Q_PROPERTY(int gardenRevision READ gardenRevision WRITE setGardenRevision NOTIFY gardenRevisionChanged)
    // How often the figures were computed, for a caller that checks the caching.
    Q_PROPERTY(int computeCount READ computeCount NOTIFY computed)
    // The slot under the pointer, -1 for none.
    Q_PROPERTY(int touchedSlot READ touchedSlot WRITE setTouchedSlot NOTIFY touchedSlotChanged)

public:
    explicit SeasonChartItem(QQuickItem *parent = nullptr);

    [[nodiscard]] GardenPlantSet *gardenPlants() const { return m_plants; }
    void setGardenPlants(GardenPlantSet *plants);
    [[nodiscard]] int gardenRevision() const { return m_revision; }
    void setGardenRevision(int revision);
    [[nodiscard]] int computeCount() const { return m_computeCount; }
    [[nodiscard]] int touchedSlot() const { return m_touchedSlot; }
    void setTouchedSlot(int slot);

    // The slot of a group at x, -1 outside every group.
    [[nodiscard]] Q_INVOKABLE virtual int slotAt(qreal x, qreal y) const;

signals:
    void gardenPlantsChanged();
    void gardenRevisionChanged();
    void computed();
    void touchedSlotChanged();

protected:
    [[nodiscard]] QList<domain::GardenPlant> currentPlants() const;
    virtual void recalculate(const QList<domain::GardenPlant> &plants) = 0;
    void componentComplete() override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    // The horizontal centre of group `slot` of ten spread over the width with `gap`
    // between groups and half a gap at the ends.
    [[nodiscard]] qreal groupCentre(int slot, qreal gap) const;

private:
    void refresh();

    QPointer<GardenPlantSet> m_plants;
    QMetaObject::Connection m_plantsConnection;
    int m_revision = 0;
    int m_computeCount = 0;
    int m_touchedSlot = -1;
};

} // namespace hortana::presentation
