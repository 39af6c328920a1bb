// Base map tiles from a URL template ({z}, {x}, {y}, {r}): the tiles in view
// at the nearest zoom level, parent tiles while children load, over-zoom past
// the service's native maximum, and requests for tiles out of view cancelled.
#pragma once

#include "presentation/map/map_layer.h"
#include "services/map/tile_loader.h"

#include <QSet>

namespace hortana::presentation {

class TileLayer : public MapLayer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString urlTemplate READ urlTemplate WRITE setUrlTemplate NOTIFY urlTemplateChanged)
    Q_PROPERTY(QString attribution MEMBER m_attribution NOTIFY attributionChanged)
    // Tiles are shown up to this zoom ...
    Q_PROPERTY(int maxZoom READ maxZoom WRITE setMaxZoom NOTIFY zoomRangeChanged)
    // ... and fetched up to this one; above it the tiles of this level are enlarged.
    Q_PROPERTY(int maxNativeZoom READ maxNativeZoom WRITE setMaxNativeZoom NOTIFY zoomRangeChanged)
    // High-density tiles: {r} becomes "@2x".
    Q_PROPERTY(bool retina READ retina WRITE setRetina NOTIFY retinaChanged)
    Q_PROPERTY(int shownTileCount READ shownTileCount NOTIFY tilesChanged)
    Q_PROPERTY(int wantedTileCount READ wantedTileCount NOTIFY tilesChanged)
    Q_PROPERTY(int loadedTileCount READ loadedTileCount NOTIFY tilesChanged)

public:
    explicit TileLayer(QQuickItem *parent = nullptr);
    ~TileLayer() override;

    [[nodiscard]] QString urlTemplate() const { return m_template; }
    void setUrlTemplate(const QString &urlTemplate);
    [[nodiscard]] int maxZoom() const { return m_maxZoom; }
    void setMaxZoom(int zoom);
    [[nodiscard]] int maxNativeZoom() const { return m_maxNativeZoom; }
    void setMaxNativeZoom(int zoom);
    [[nodiscard]] bool retina() const { return m_retina; }
    void setRetina(bool retina);
    // Tiles drawn by the last build (own or a parent's part), and tiles wanted.
    [[nodiscard]] int shownTileCount() const { return int(m_draws.size()); }
    [[nodiscard]] int wantedTileCount() const { return int(m_wanted.size()); }
    // Wanted tiles drawn from their own picture: the view is complete when this reaches
    // `wantedTileCount`, while a parent's part only stands in until then.
    [[nodiscard]] int loadedTileCount() const { return m_loadedTileCount; }

    // The URL of one tile.
    [[nodiscard]] QString tileUrl(int z, int x, int y) const;
    // Uses `loader` instead of the shared one (tests).
    void setLoader(services::TileLoader *loader);

    void onCameraChanged(bool zoomChanged, bool bearingChanged) override;

signals:
    void urlTemplateChanged();
    void attributionChanged();
    void zoomRangeChanged();
    void retinaChanged();
    void tilesChanged();

protected:
    void rebuild(const MapFrame &frame) override;
    void upload(QSGTransformNode *root) override;
    QSGTransformNode *createRoot() override;

private:
    struct Draw
    {
        QString url;
        QRectF rect;
        // The part of the tile image to draw (a quarter of a parent, ...).
        QRectF source;
    };
    [[nodiscard]] services::TileLoader &loader() const;

    QString m_template;
    QString m_attribution;
    int m_maxZoom = 25;
    int m_maxNativeZoom = 19;
    bool m_retina = true;
    // A page's own loader may go before the layer does.
    QPointer<services::TileLoader> m_loader;
    std::vector<Draw> m_draws;
    int m_loadedTileCount = 0;
    QSet<QString> m_wanted;
};

} // namespace hortana::presentation
