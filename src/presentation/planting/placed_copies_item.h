// The copies of the current plant placed so far, painted at the map's scale: crowns,
// a cross and the copy number at each, for the copies in and near the view only.
// A garden can hold thousands: they are painted for one camera, with a margin,
// and the picture follows pans and zooms until it has to be painted anew.
#pragma once

#include "presentation/map/map_picture_follower.h"
#include "presentation/planting/planting_mode_state.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace hortana::presentation {

class PlacedCopiesItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::PlantingModeState *planting READ planting WRITE setPlanting NOTIFY plantingChanged)
    // How many copies the last paint drew.
    Q_PROPERTY(int drawnCount READ drawnCount NOTIFY plantingChanged)

public:
    explicit PlacedCopiesItem(QQuickItem *parent = nullptr);

    [[nodiscard]] PlantingModeState *planting() const { return m_planting; }
    void setPlanting(PlantingModeState *planting);
    [[nodiscard]] int drawnCount() const { return m_drawn; }

    void paint(QPainter *painter) override;

signals:
    void plantingChanged();

private:
    // The map may come to the planting state after the state came to this item.
    void bindMap();

    QPointer<PlantingModeState> m_planting;
    MapPictureFollower *m_follower;
    int m_drawn = 0;
};

} // namespace hortana::presentation
