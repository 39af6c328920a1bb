// One layer's share of one tile of a tiled layer picture (MapLayerCache): the
// layer's items that reach into the tile, drawn in the layer's order. The
// tile's shares are drawn into the tile's rectangle of the group's picture,
// anew only when one of them changed.
#pragma once

#include <QPointer>
#include <QQuickItem>

namespace hortana::presentation {

class MapLayer;

class MapLayerTile final : public QQuickItem
{
    Q_OBJECT

public:
    MapLayerTile(MapLayer *layer, int tile, QQuickItem *tileItem);

    [[nodiscard]] MapLayer *layer() const { return m_layer; }
    [[nodiscard]] int tile() const { return m_tile; }
    // What the tile's share showed when it was last handed to the scene graph.
    [[nodiscard]] quint64 uploadedKey() const { return m_uploadedKey; }
    // How often the share was handed to the scene graph (tests).
    [[nodiscard]] int uploads() const { return m_uploads; }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void mirrorLayer();

    QPointer<MapLayer> m_layer;
    int m_tile;
    quint64 m_uploadedKey;
    int m_uploads = 0;
};

} // namespace hortana::presentation
