// A group of map layers drawn as one picture: its layers are built and drawn
// for the camera the group last refreshed at, and a pan, a turn or a zoom only
// moves, turns and scales that picture (see MapPictureFollower). Dense layers
// (thousands of plants) then cost one textured quad per frame, not their
// geometry. The picture itself is the item's layer, enabled in QML:
//
//     MapLayerCache { id: cache; layer.enabled: cache.cached; layer.smooth: true; ... }
//
// The item reaches a margin past the view on every side and holds its layers
// inside that margin, so the picture has room for a pan. With `cached` false
// the group follows the camera like plain layers.
//
// A tiled group (`tileColumns` and `tileRows` set) keeps its picture in a
// grid of tiles: each tile holds every layer's items that reach into it, in
// the layers' order, and is drawn straight into its rectangle of the group's
// picture (MapTiledPicture). A change of a few items then draws again only the
// pixels of the tiles they reach, from the items of those tiles that reach
// into them, where one picture would draw every item of every layer. A tiled
// group draws its picture itself, so it enables no item layer of its own, and
// a frame of a pan draws that one picture:
//
//     MapLayerCache { id: cache; layer.enabled: cache.cached && !cache.tiled; tileColumns: 8; ... }
#pragma once

#include "presentation/map/map_picture_follower.h"
#include "presentation/map/map_tiled_picture.h"

#include <QHash>
#include <QQuickItem>

#include <atomic>
#include <memory>
#include <vector>

namespace hortana::presentation {

class MapLayer;
class MapView;

class MapLayerCache : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cached READ isCached WRITE setCached NOTIFY cachedChanged)
    Q_PROPERTY(int tileColumns READ tileColumns WRITE setTileColumns NOTIFY tilesChanged)
    Q_PROPERTY(int tileRows READ tileRows WRITE setTileRows NOTIFY tilesChanged)
    Q_PROPERTY(bool tiled READ isTiled NOTIFY tilesChanged)

public:
    explicit MapLayerCache(QQuickItem *parent = nullptr);

    [[nodiscard]] MapView *map() const { return m_follower->map(); }
    [[nodiscard]] bool isCached() const { return m_follower->isFollowing(); }
    void setCached(bool cached);
    // The camera the group's layers are built and drawn for.
    [[nodiscard]] const MapViewport &viewport() const { return m_follower->viewport(); }
    [[nodiscard]] double margin() const { return m_follower->margin(); }
    [[nodiscard]] QList<MapLayer *> layers() const;
    // Called by the map after each camera or size change.
    void onCameraChanged() { m_follower->follow(); }

    [[nodiscard]] int tileColumns() const { return m_columns; }
    void setTileColumns(int columns);
    [[nodiscard]] int tileRows() const { return m_rows; }
    void setTileRows(int rows);
    [[nodiscard]] bool isTiled() const { return m_columns > 0 && m_rows > 0; }
    [[nodiscard]] int tileCount() const { return isTiled() ? m_columns * m_rows : 0; }
    // The tiles' edges in this item's coordinates, on whole device pixels
    // (tileColumns() + 1 and tileRows() + 1 of them); tile t is column t % columns, row t / columns.
    [[nodiscard]] const std::vector<double> &tileColumnEdges() const { return m_columnEdges; }
    [[nodiscard]] const std::vector<double> &tileRowEdges() const { return m_rowEdges; }
    // The item drawing `layer`'s share of tile `tile` (null before the tiles are made).
    [[nodiscard]] QQuickItem *tileShare(const MapLayer *layer, int tile) const;
    // The tiles' items (tests).
    [[nodiscard]] const QList<QQuickItem *> &tileItems() const { return m_tiles; }
    // How often tile `tile` was drawn into the group's picture whole, and how often only
    // the pixels a change reached (tests).
    [[nodiscard]] int tilePasses(int tile) const;
    [[nodiscard]] int tilePatches(int tile) const;

signals:
    void cachedChanged();
    void mapChanged();
    void tilesChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void placeLayers();
    // Makes the tiles and their shares anew (the grid or the layers changed).
    void makeTiles();
    void scheduleTiles();
    void placeTiles();
    // Cached and tiled, the tiles are drawn into the group's picture and not on their own.
    void setTilesCached();
    void setTilesHidden(bool hidden);
    // At sync: which tiles' items changed since the picture last drew them, and for a
    // change of a few items, the patch of each tile that draws only the pixels they reach.
    void patchTiles(MapTiledPicture &picture, bool fresh);

    MapPictureFollower *m_follower;
    int m_columns = 0;
    int m_rows = 0;
    bool m_tilesPending = false;
    // The tiles' parent, at this item's origin.
    QQuickItem *m_tileHolder = nullptr;
    QList<QQuickItem *> m_tiles;
    // Made anew with the tiles: the picture then lets go of the tiles before.
    int m_tileGeneration = 0;
    bool m_tilesHidden = false;
    std::shared_ptr<MapTiledPicture::PassCounts> m_tilePasses;
    // What the picture last drew each tile from, layer by layer (at sync).
    struct DrawnShare
    {
        quint64 key = 0;
        std::vector<quint64> tokens;
        std::vector<QRectF> boxes;
    };
    struct DrawnLayer
    {
        const MapLayer *layer = nullptr;
        quint64 seed = 0;
        bool visible = false;
        qreal opacity = 1.0;
        QPointF position;
        std::vector<DrawnShare> tiles;
    };
    std::vector<DrawnLayer> m_drawn;
    int m_drawnGeneration = -1;
    QHash<const MapLayer *, QList<QQuickItem *>> m_shares;
    std::vector<double> m_columnEdges;
    std::vector<double> m_rowEdges;
    // The tiles' edges in texels of the picture (at a pixel ratio of 1).
    std::vector<int> m_columnTexels;
    std::vector<int> m_rowTexels;
};

} // namespace hortana::presentation
