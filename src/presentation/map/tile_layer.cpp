// Tile layer.
#include "presentation/map/tile_layer.h"

#include "domain/map/web_mercator.h"
#include "services/map/tile_loader.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>

#include <cmath>

namespace hortana::presentation {

namespace {

// A view larger than this many tiles is a mistake, not a view.
constexpr int maxTilesPerView = 600;
constexpr int parentLevels = 5;

class TileRootNode final : public QSGTransformNode
{
public:
    // The root owns the textures, since several image nodes can share one and upload() tells them
    // not to own theirs.
    ~TileRootNode() override { qDeleteAll(textures); }
    QHash<QString, QSGTexture *> textures;
};

} // namespace

TileLayer::TileLayer(QQuickItem *parent)
    : MapLayer(parent)
{
    // Connects to the shared loader, so tiles arrive even if no loader is ever set.
    setLoader(nullptr);
}

TileLayer::~TileLayer()
{
    // The empty set tells the loader that this layer wants no tile any more.
    loader().retain(this, {});
}

services::TileLoader &TileLayer::loader() const
{
    return m_loader ? *m_loader : services::TileLoader::shared();
}

void TileLayer::setLoader(services::TileLoader *tileLoader)
{
    // Must come before m_loader changes, because loader() would otherwise already name the new
    // loader and the old connection would stay.
    disconnect(&loader(), nullptr, this, nullptr);
    m_loader = tileLoader;
    connect(&loader(), &services::TileLoader::tileLoaded, this, [this](const QString &url) {
        // The loader can serve other layers too; only a tile wanted by the last build is worth a
        // new one.
        if (m_wanted.contains(url))
            markDirty();
    });
    markDirty();
}

void TileLayer::setUrlTemplate(const QString &urlTemplate)
{
    if (urlTemplate == m_template)
        return;
    m_template = urlTemplate;
    markDirty();
    emit urlTemplateChanged();
}

void TileLayer::setMaxZoom(int zoom)
{
    if (zoom == m_maxZoom)
        return;
    m_maxZoom = zoom;
    markDirty();
    emit zoomRangeChanged();
}

void TileLayer::setMaxNativeZoom(int zoom)
{
    if (zoom == m_maxNativeZoom)
        return;
    m_maxNativeZoom = zoom;
    markDirty();
    emit zoomRangeChanged();
}

void TileLayer::setRetina(bool retina)
{
    if (retina == m_retina)
        return;
    m_retina = retina;
    markDirty();
    emit retinaChanged();
}

// The result is also the tile's key in the loader's cache, in m_wanted and in the texture map, so
// `x` has to be wrapped into the world before the call.
QString TileLayer::tileUrl(int z, int x, int y) const
{
    QString url = m_template;
    url.replace(u"{z}"_qs, QString::number(z));
    url.replace(u"{x}"_qs, QString::number(x));
    url.replace(u"{y}"_qs, QString::number(y));
    url.replace(u"{r}"_qs, m_retina ? u"@2x"_qs : QString());
    return url;
}

void TileLayer::onCameraChanged(bool zoomChanged, bool bearingChanged)
{
    // The set of tiles changes with every move; finding it is cheap.
    markDirty();
    MapLayer::onCameraChanged(zoomChanged, bearingChanged);
}

// Finds the tiles under the view, draws the cached ones, and requests the others while part of a
// cached ancestor fills their place. With no template, or zoomed in too far, the wanted set stays
// empty and is still passed on, which releases the earlier tiles.
void TileLayer::rebuild(const MapFrame &frame)
{
    m_draws.clear();
    QSet<QString> wanted;
    // A world narrower than the view repeats its tiles: count each picture once.
    QSet<QString> loaded;
    MapView *view = map();
    if (!m_template.isEmpty() && frame.zoom <= m_maxZoom + 0.5) {
        const int z = std::clamp(int(std::round(frame.zoom)), 0, std::max(0, m_maxNativeZoom));
        const int n = 1 << z;
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        // All four corners are needed because a turned map's view is not aligned with the tile
        // grid; their bounding box covers it.
        for (const QPointF corner : {QPointF(0, 0), QPointF(width(), 0), QPointF(0, height()),
                                     QPointF(width(), height())}) {
            const QPointF w = domain::WebMercator::project(view->toLatLng(corner), z) / domain::WebMercator::tileSize;
            minX = std::min(minX, w.x());
            maxX = std::max(maxX, w.x());
            minY = std::min(minY, w.y());
            maxY = std::max(maxY, w.y());
        }
        const int x0 = int(std::floor(minX)), x1 = int(std::floor(maxX));
        // Rows end at the poles and are cut to the world, while columns stay unbounded and are
        // wrapped in the loop.
        const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(n - 1, int(std::floor(maxY)));
        // Between whole levels the tiles are scaled: at zoom 20.3 with native maximum 19, z is 19
        // and a tile is drawn 2^1.3, about 2.46, times its size.
        const double tile = domain::WebMercator::tileSize * std::exp2(frame.zoom - z);
        std::vector<Draw> parents;
        // Widened to 64 bits before multiplying, so a huge range cannot overflow and slip under
        // the limit.
        if (qint64(x1 - x0 + 1) * (y1 - y0 + 1) <= maxTilesPerView) {
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    // The remainder of a negative number is negative in C++, hence the second
                    // step: x -1 with n 8 gives 7. The rectangle keeps the unwrapped x, which puts
                    // repeated worlds side by side.
                    const int wx = ((x % n) + n) % n;
                    const QRectF rect(x * tile - frame.origin.x(), y * tile - frame.origin.y(), tile, tile);
                    const QString url = tileUrl(z, wx, y);
                    wanted.insert(url);
                    if (const QImage *image = loader().cached(url)) {
                        m_draws.push_back({url, rect, QRectF(QPointF(0, 0), image->size())});
                        loaded.insert(url);
                        continue;
                    }
                    loader().request(url, this);
                    // Goes from the nearest ancestor upwards and stops at the first cached one,
                    // the sharpest available.
                    for (int d = 1; d <= parentLevels && d <= z; ++d) {
                        const QString parentUrl = tileUrl(z - d, wx >> d, y >> d);
                        if (const QImage *parent = loader().cached(parentUrl)) {
                            // Measured in the image's own pixels, so it holds for high-density
                            // tiles; using the width for both directions expects square images.
                            // For wx 13 and d 2 the parent is column 3 and the low bits give 1, so
                            // a 256 pixel image is read from x 64, 64 wide.
                            const double part = double(parent->width()) / (1 << d);
                            const QRectF source(((wx & ((1 << d) - 1))) * part, ((y & ((1 << d) - 1))) * part,
                                                part, part);
                            parents.push_back({parentUrl, rect, source});
                            break;
                        }
                    }
                }
            }
        }
        // Parents below, loaded tiles above them.
        m_draws.insert(m_draws.begin(), parents.begin(), parents.end());
    }
    loader().retain(this, wanted);
    m_wanted = std::move(wanted);
    m_loadedTileCount = int(loaded.size());
    emit tilesChanged();
}

// upload() casts its root back to this type, so the two must change together.
QSGTransformNode *TileLayer::createRoot()
{
    return new TileRootNode;
}

void TileLayer::upload(QSGTransformNode *base)
{
    auto *root = static_cast<TileRootNode *>(base);
    QHash<QString, QSGTexture *> used;
    int childIndex = 0;
    for (const Draw &draw : m_draws) {
        // Moves each texture still needed from the old map to `used`; what remains in the old map
        // at the end is no longer drawn. A second draw of the same URL finds its texture in
        // `used`.
        QSGTexture *texture = root->textures.take(draw.url);
        if (!texture)
            texture = used.value(draw.url);
        if (!texture) {
            const QImage *image = loader().cached(draw.url);
            // The image may have left the cache since rebuild(). Skipping it leaves childIndex
            // alone, so the next draw takes that node.
            if (!image)
                continue;
            texture = window()->createTextureFromImage(*image);
            texture->setFiltering(QSGTexture::Linear);
        }
        used.insert(draw.url, texture);
        // Nodes are reused by position, not by tile, which keeps the order of m_draws and so the
        // parents below.
        auto *node = static_cast<QSGImageNode *>(root->childAtIndex(childIndex));
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(false);
            root->appendChildNode(node);
        }
        node->setTexture(texture);
        node->setRect(draw.rect);
        node->setSourceRect(draw.source);
        node->setFiltering(QSGTexture::Linear);
        ++childIndex;
    }
    // Surplus nodes go before the unused textures are deleted, so no remaining node points to a
    // deleted one.
    while (root->childCount() > childIndex) {
        QSGNode *extra = root->lastChild();
        root->removeChildNode(extra);
        delete extra;
    }
    qDeleteAll(root->textures);
    root->textures = std::move(used);
}

} // namespace hortana::presentation
