// Markers at scale: circles, icons and text labels drawn as textured quads from
// a sprite atlas; only markers in and around the view are built, so labels
// exist as textures only for markers that can be seen.
#pragma once

#include "presentation/map/map_layer.h"
#include "presentation/map/map_shapes.h"
#include "presentation/map/sprite_atlas.h"

#include <QHash>
#include <QtQuick/QSGGeometry>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace hortana::presentation {

struct AtlasTextures;

class MarkerLayer : public MapLayer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList markers READ markersVariant WRITE setMarkersVariant NOTIFY markersChanged)
    Q_PROPERTY(int count READ count NOTIFY markersChanged)
    Q_PROPERTY(bool upright READ upright WRITE setUpright NOTIFY uprightChanged)
    Q_PROPERTY(bool tappable READ tappable WRITE setTappable NOTIFY tappableChanged)
    // A marker whose box overlaps one drawn earlier in the list is left out
    // until a closer zoom separates them (labels of many plants).
    Q_PROPERTY(bool declutter READ declutter WRITE setDeclutter NOTIFY declutterChanged)

public:
    explicit MarkerLayer(QQuickItem *parent = nullptr);

    void setMarkers(QList<MapMarker> markers);
    // As setMarkers() with this list but the `removed` markers from `from` on replaced
    // by `inserted`: a few plants changed among thousands touch only their stretch.
    void replaceMarkers(qsizetype from, qsizetype removed, QList<MapMarker> inserted);
    [[nodiscard]] const QList<MapMarker> &markers() const { return m_markers; }
    [[nodiscard]] QVariantList markersVariant() const { return m_variant; }
    void setMarkersVariant(const QVariantList &markers);
    [[nodiscard]] int count() const { return int(m_markers.size()); }
    [[nodiscard]] bool upright() const override { return m_upright; }
    void setUpright(bool upright);
    [[nodiscard]] bool tappable() const { return m_tappable; }
    void setTappable(bool tappable);
    [[nodiscard]] bool declutter() const { return m_declutter; }
    void setDeclutter(bool declutter);
    // How many markers the last build drew.
    [[nodiscard]] int builtMarkerCount() const { return m_builtMarkers; }
    // The screen boxes the last build drew, in the layer's unturned frame (tests).
    [[nodiscard]] const std::vector<QRectF> &builtBoxes() const { return m_builtBoxes; }

    // The quads the last build drew in the markers' order, four corners each, in runs of
    // quads from one atlas page (tests).
    [[nodiscard]] const std::vector<std::vector<QSGGeometry::TexturedPoint2D>> &builtQuads() const { return m_quads; }

    // The topmost marker whose box holds `screen`, or -1.
    [[nodiscard]] int markerAt(QPointF screen) const;
    [[nodiscard]] QString markerKey(int index) const;
    void reportTap(int index);
    // How many labels the last build drew (markers in and around the view).
    [[nodiscard]] int builtLabelCount() const { return m_builtLabels; }

    void onCameraChanged(bool zoomChanged, bool bearingChanged) override;
    [[nodiscard]] bool supportsTiles() const override { return true; }

signals:
    void markersChanged();
    void uprightChanged();
    void tappableChanged();
    void declutterChanged();
    void tapped(int index, const QString &key);

protected:
    void rebuild(const MapFrame &frame) override;
    void upload(QSGTransformNode *root) override;
    QSGTransformNode *createRoot() override;
    void tileItems(std::vector<TileItem> &items) const override;
    [[nodiscard]] quint64 tileSalt() const override;
    void uploadTile(QSGTransformNode *root, const std::vector<int> &members) override;

private:
    using Quads = std::vector<std::vector<QSGGeometry::TexturedPoint2D>>;
    using Quad = std::array<QSGGeometry::TexturedPoint2D, 4>;
    // What one marker added to the last build, kept while the marker, the frame and
    // the atlas stay: a one-plant change then works out that plant's quads alone.
    struct Built
    {
        bool valid = false;
        // In reach with a picture to draw: `box` is where, and it takes part in the declutter.
        bool considered = false;
        // Not left out by the declutter.
        bool shown = false;
        QRectF box;
        int spritePage = -1;
        Quad sprite{};
        TileItem spriteItem;
        int labelPage = -1;
        Quad label{};
        TileItem labelItem;
    };
    // Works out marker `index`'s quads for `frame`, the declutter deciding against the boxes drawn so far.
    void buildMarker(qsizetype index, const MapFrame &frame, qreal ratio, Built &built);
    // One node per run, drawing the run's quads from its atlas page (`runPages`).
    void uploadPages(QSGTransformNode *root, const Quads &runs, const std::vector<int> &runPages);
    [[nodiscard]] static Quad quadOf(int page, QRectF rect, const QRectF &uv, TileItem &item);
    void addQuad(int page, const Quad &quad, const TileItem &item);
    [[nodiscard]] const SpriteAtlas::Entry &spriteFor(const MapMarker &marker, qreal ratio);
    // A label's picture holds only the pixels its text and halo cover; it lies
    // at the entry's offset from the point under the marker's middle.
    struct Label
    {
        SpriteAtlas::Entry entry;
        QPointF offset;
    };
    [[nodiscard]] Label labelFor(const MapMarker &marker, qreal ratio);

    QList<MapMarker> m_markers;
    QVariantList m_variant;
    // Positions in world pixels at zoom 0, projected once per change of the list.
    std::vector<QPointF> m_unit;
    bool m_upright = false;
    bool m_tappable = false;
    bool m_declutter = false;
    int m_builtMarkers = 0;
    std::vector<QRectF> m_builtBoxes;
    SpriteAtlas m_atlas;
    // How often the atlas was started afresh.
    quint64 m_atlasGeneration = 0;
    // Each marker's sprite and label in the atlas, found once (page -1: not yet).
    std::vector<SpriteAtlas::Entry> m_spriteOf;
    std::vector<Label> m_labelOf;
    QHash<QString, QPointF> m_labelOffsets;
    Quads m_quads;
    // Per run, each quad's box and token for the tiles.
    std::vector<std::vector<TileItem>> m_quadItems;
    // Each run's atlas page.
    std::vector<int> m_runPages;
    std::vector<Built> m_builtOf;
    // Boxes the last build drew for markers that went or changed since.
    std::vector<QRectF> m_vanished;
    // What the last build was made for.
    std::optional<MapFrame> m_builtFrame;
    qreal m_builtRatio = 0.0;
    double m_builtReach = 0.0;
    bool m_builtUpright = false;
    bool m_builtDeclutter = false;
    // The declutter's boxes drawn so far, bucketed in cells of the screen.
    std::vector<std::vector<int>> m_cells;
    int m_cellSide = 0;
    double m_cellOrigin = 0.0;
    std::array<int, 4> cellRange(const QRectF &box) const;
    [[nodiscard]] bool overlapsDrawn(const QRectF &box) const;
    int m_builtLabels = 0;
    // The atlas pages' textures, shared by the layer's node and its tiles' (render thread).
    std::weak_ptr<AtlasTextures> m_textures;
};

} // namespace hortana::presentation
