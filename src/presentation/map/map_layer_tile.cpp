// One layer's share of one tile of a tiled layer picture.
#include "presentation/map/map_layer_tile.h"

#include "presentation/map/map_layer.h"

namespace hortana::presentation {

namespace {

// No share was handed over yet: any key the layer works out differs.
constexpr quint64 nothingUploaded = ~quint64(0);

} // namespace

MapLayerTile::MapLayerTile(MapLayer *layer, int tile, QQuickItem *tileItem)
    : QQuickItem(tileItem)
    , m_layer(layer)
    , m_tile(tile)
    , m_uploadedKey(nothingUploaded)
{
    setFlag(ItemHasContents);
    connect(layer, &QQuickItem::visibleChanged, this, &MapLayerTile::mirrorLayer);
    connect(layer, &QQuickItem::opacityChanged, this, &MapLayerTile::mirrorLayer);
    mirrorLayer();
}

void MapLayerTile::mirrorLayer()
{
    if (!m_layer)
        return;
    setVisible(m_layer->isVisible());
    setOpacity(m_layer->opacity());
}

QSGNode *MapLayerTile::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (!m_layer) {
        delete old;
        return nullptr;
    }
    QSGNode *node = m_layer->updateTileNode(old, m_tile);
    m_uploadedKey = m_layer->tileKey(m_tile);
    ++m_uploads;
    return node;
}

} // namespace hortana::presentation
