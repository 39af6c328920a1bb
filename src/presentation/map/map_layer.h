// Base of the map's layers: child items of a MapView that build their geometry
// in updatePolish() and only upload it in updatePaintNode(). Geometry is built
// relative to a local origin; pans (and turns, for layers that turn with the
// map) only change the layer's transform.
#pragma once

#include "presentation/map/map_view.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <vector>

class QSGGeometryNode;
class QSGTransformNode;

namespace hortana::presentation {

class MapLayerCache;

class MapLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MapLayer is the base of the map layers")

public:
    explicit MapLayer(QQuickItem *parent = nullptr);

    [[nodiscard]] MapView *map() const { return m_map; }
    // The camera this layer is built and drawn for: the map's, or that of the
    // cached group it belongs to.
    [[nodiscard]] MapViewport viewport() const;
    // Upright layers keep their content unrotated while the map turns.
    [[nodiscard]] virtual bool upright() const { return false; }
    // Called by the map (or the layer's cached group) after each camera change.
    virtual void onCameraChanged(bool zoomChanged, bool bearingChanged);

    // Drawn in tiles (the layer's group is a tiled picture): the layer itself
    // draws nothing, each tile's share (MapLayerTile) draws the items reaching
    // into that tile. Only polygon and marker layers can be drawn in tiles.
    [[nodiscard]] bool drawsInTiles() const;
    [[nodiscard]] virtual bool supportsTiles() const { return false; }
    // What tile `tile`'s share shows, as a key that changes with it.
    [[nodiscard]] quint64 tileKey(int tile) const;
    // Scene-graph sync: tile `tile`'s share of the last build.
    QSGNode *updateTileNode(QSGNode *old, int tile);
    // Scene-graph sync: only the items `members` of the last split, placed as a tile's share places them.
    QSGNode *updateItemsNode(QSGNode *old, const std::vector<int> &members);
    // The group's tiles were made or placed anew.
    void onTilesChanged();
    // What the last split put into tile `tile`, as indices of items in drawing order.
    [[nodiscard]] const std::vector<int> &tileMembers(int tile) const;
    // Item `item`'s box in this layer's coordinates, a pixel more on each side, and its token.
    [[nodiscard]] QRectF tileItemBox(int item) const { return m_itemBoxes[size_t(item)]; }
    [[nodiscard]] quint64 tileItemToken(int item) const { return m_itemTokens[size_t(item)]; }
    // What every tile's share hangs on besides its items: the layer's placement and textures.
    [[nodiscard]] quint64 tileSeed() const { return m_tileSeed; }

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void updatePolish() final;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) final;

    // The geometry must be built again before the next frame.
    void markDirty();
    // GUI thread, during polish: build the CPU-side geometry for `frame`.
    virtual void rebuild(const MapFrame &frame) = 0;
    // Scene-graph sync: put the geometry built last into `root`'s children.
    virtual void upload(QSGTransformNode *root) = 0;
    virtual QSGTransformNode *createRoot();
    [[nodiscard]] const MapFrame &builtFrame() const { return m_frame; }
    [[nodiscard]] bool isBuilt() const { return m_built; }
    // A layer that builds only what lies near the view builds again once a
    // pan takes the view near the edge of what was built.
    void setCullsToView(bool culls) { m_cullsToView = culls; }
    // Half the side of the square around the frame's origin that a culling
    // layer builds: the view's diagonal, so any turn stays covered.
    [[nodiscard]] double buildReach() const;
    // After `node`'s geometry was filled anew (`wasEmpty`: it had no vertices before).
    static void markGeometryChanged(QSGGeometryNode *node, bool wasEmpty);

    // For drawing in tiles: what the last build drew, item by item in drawing
    // order, each with its box in the frame's pixels and a token that changes
    // whenever the item's geometry does.
    struct TileItem
    {
        QRectF bounds;
        quint64 token = 0;
    };
    virtual void tileItems(std::vector<TileItem> &items) const;
    // Anything besides the items that a tile's look hangs on (textures).
    [[nodiscard]] virtual quint64 tileSalt() const { return 0; }
    // Scene-graph sync: put the items `members` (indices into tileItems()) into `root`.
    virtual void uploadTile(QSGTransformNode *root, const std::vector<int> &members);

private:
    void attach(QQuickItem *parent);
    // Which items reach into which tile, and the tiles whose shares must be handed over again.
    void splitTiles();

    QPointer<MapView> m_map;
    // What attaches this layer to its map or group.
    QList<QMetaObject::Connection> m_attachment;
    QPointer<MapLayerCache> m_cache;
    MapFrame m_frame;
    bool m_dirty = true;
    bool m_built = false;
    bool m_uploadPending = false;
    bool m_cullsToView = false;
    // A layer that turns with the map follows a zoom by scaling its transform
    // and builds again once the zoom rests (or strays too far).
    QTimer m_settle;
    std::vector<std::vector<int>> m_tileMembers;
    std::vector<quint64> m_tileKeys;
    std::vector<QRectF> m_itemBoxes;
    std::vector<quint64> m_itemTokens;
    quint64 m_tileSeed = 0;
};

} // namespace hortana::presentation
