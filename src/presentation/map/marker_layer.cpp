// Markers drawn from a sprite atlas.
#include "presentation/map/marker_layer.h"

#include "presentation/map/list_matching.h"

#include "domain/map/web_mercator.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>
#include <QSGTransformNode>
#include <QUrl>

#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace hortana::presentation {

namespace {

// Pages beyond this many are a sign of churn: start the atlas afresh.
constexpr int maxAtlasPages = 6;
constexpr double labelGap = 2.0;

QString localPath(const QString &source)
{
    if (source.startsWith(u"qrc:"))
        return source.mid(3);
    if (source.contains(u"://"))
        return QUrl(source).toLocalFile();
    return source;
}

QFont labelFont(double pixelSize)
{
    QFont font;
    font.setPixelSize(std::max(1, int(std::round(pixelSize))));
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

// Render thread: the nodes that draw from the textures own them together, so
// the last one to go deletes them where they were made.
struct AtlasTextures
{
    ~AtlasTextures() { qDeleteAll(textures); }
    std::vector<QSGTexture *> textures;
    std::vector<quint64> versions;
};

namespace {

class AtlasRootNode final : public QSGTransformNode
{
public:
    std::shared_ptr<AtlasTextures> textures;
};

} // namespace

MarkerLayer::MarkerLayer(QQuickItem *parent)
    : MapLayer(parent)
{
    setCullsToView(true);
}

namespace {

bool sameSprite(const MapMarker &a, const MapMarker &b)
{
    if (a.shape != b.shape || a.size != b.size)
        return false;
    switch (a.shape) {
    case MapMarker::Shape::Custom:
        return a.spriteKey == b.spriteKey && bool(a.paint) == bool(b.paint) && a.maxTexturePixels == b.maxTexturePixels;
    case MapMarker::Shape::Image: return a.iconSource == b.iconSource;
    case MapMarker::Shape::Circle:
        return a.fillColor == b.fillColor && a.borderColor == b.borderColor && a.borderWidth == b.borderWidth;
    case MapMarker::Shape::None: return true;
    }
    return false;
}

bool sameLabel(const MapMarker &a, const MapMarker &b)
{
    return a.label == b.label && a.labelColor == b.labelColor && a.labelPixelSize == b.labelPixelSize;
}

} // namespace

void MarkerLayer::setMarkers(QList<MapMarker> markers)
{
    // Markers that stay as they were (one plant changed among thousands) keep the
    // pictures already found for them: finding one formats its key and looks it up.
    const auto at = [](const MapMarker &m) { return std::pair{m.position.latitude, m.position.longitude}; };
    const std::vector<qsizetype> previous = matchPrevious<std::pair<double, double>>(
        m_markers.size(), markers.size(), [&](qsizetype j) { return at(m_markers[j]); },
        [&](qsizetype i) { return at(markers[i]); });
    std::vector<SpriteAtlas::Entry> spriteOf(size_t(markers.size()));
    std::vector<Label> labelOf(size_t(markers.size()));
    std::vector<QPointF> unit;
    unit.reserve(size_t(markers.size()));
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const MapMarker &marker = markers[i];
        const qsizetype j = previous[size_t(i)];
        if (j < 0) {
            unit.push_back(domain::WebMercator::project(marker.position, 0));
            continue;
        }
        const MapMarker &before = m_markers[j];
        unit.push_back(m_unit[size_t(j)]);
        if (sameSprite(before, marker))
            spriteOf[size_t(i)] = m_spriteOf[size_t(j)];
        if (sameLabel(before, marker))
            labelOf[size_t(i)] = m_labelOf[size_t(j)];
    }
    m_markers = std::move(markers);
    m_unit = std::move(unit);
    m_spriteOf = std::move(spriteOf);
    m_labelOf = std::move(labelOf);
    markDirty();
    emit markersChanged();
}

void MarkerLayer::setMarkersVariant(const QVariantList &markers)
{
    m_variant = markers;
    QList<MapMarker> list;
    list.reserve(markers.size());
    for (const QVariant &value : markers)
        list.append(MapMarker::fromVariant(value));
    setMarkers(std::move(list));
}

void MarkerLayer::setUpright(bool upright)
{
    if (upright == m_upright)
        return;
    m_upright = upright;
    markDirty();
    emit uprightChanged();
}

void MarkerLayer::setTappable(bool tappable)
{
    if (tappable == m_tappable)
        return;
    m_tappable = tappable;
    emit tappableChanged();
}

void MarkerLayer::setDeclutter(bool declutter)
{
    if (declutter == m_declutter)
        return;
    m_declutter = declutter;
    markDirty();
    emit declutterChanged();
}

void MarkerLayer::onCameraChanged(bool zoomChanged, bool bearingChanged)
{
    // Markers keep their pixel size, so every zoom builds again.
    if (zoomChanged || bearingChanged)
        markDirty();
    MapLayer::onCameraChanged(zoomChanged, bearingChanged);
}

const SpriteAtlas::Entry &MarkerLayer::spriteFor(const MapMarker &m, qreal ratio)
{
    if (m.shape == MapMarker::Shape::Custom && m.paint) {
        const QString key = u"P|%1|%2x%3"_qs.arg(m.spriteKey).arg(m.size.width()).arg(m.size.height());
        const double side = std::max(m.size.width(), m.size.height());
        const qreal r = m.maxTexturePixels > 0 && side * ratio > m.maxTexturePixels ? m.maxTexturePixels / side : ratio;
        return m_atlas.get(key, m.size, r, [&m](QPainter &p, QSizeF size) { (*m.paint)(p, size); });
    }
    if (m.shape == MapMarker::Shape::Image) {
        const QString key = u"I|%1|%2x%3"_qs.arg(m.iconSource).arg(m.size.width()).arg(m.size.height());
        return m_atlas.get(key, m.size, ratio, [&m](QPainter &p, QSizeF size) {
            const QImage image(localPath(m.iconSource));
            if (!image.isNull())
                p.drawImage(QRectF(QPointF(0, 0), size), image);
        });
    }
    const QString key = u"C|%1x%2|%3|%4|%5"_qs.arg(m.size.width())
                            .arg(m.size.height())
                            .arg(m.fillColor.rgba(), 0, 16)
                            .arg(m.borderColor.rgba(), 0, 16)
                            .arg(m.borderWidth);
    return m_atlas.get(key, m.size, ratio, [&m](QPainter &p, QSizeF size) {
        const double bw = m.borderColor.alpha() ? m.borderWidth : 0.0;
        p.setBrush(m.fillColor);
        p.setPen(bw > 0 ? QPen(m.borderColor, bw) : Qt::NoPen);
        p.drawEllipse(QRectF(bw / 2, bw / 2, size.width() - bw, size.height() - bw));
    });
}

MarkerLayer::Label MarkerLayer::labelFor(const MapMarker &m, qreal ratio)
{
    const QString key = u"L|%1|%2|%3"_qs.arg(m.labelPixelSize).arg(m.labelColor.rgba(), 0, 16).arg(m.label);
    if (const SpriteAtlas::Entry *known = m_atlas.find(key))
        return {*known, m_labelOffsets.value(key)};
    const QFont font = labelFont(m.labelPixelSize);
    const QFontMetricsF metrics(font);
    const QRectF layout(0, 0, std::ceil(metrics.horizontalAdvance(m.label)) + 4, std::ceil(metrics.height()) + 2);
    QPainterPath path;
    path.addText(QPointF(2, 1 + metrics.ascent()), font, m.label);
    // Every label pixel is rasterised each frame, so the picture keeps only
    // what the text and its halo (half the pen, and a pixel of smoothing) cover,
    // on whole device pixels.
    QRectF ink = path.boundingRect().adjusted(-2.5, -2.5, 2.5, 2.5).intersected(layout);
    ink = QRectF(QPointF(std::floor(ink.left() * ratio) / ratio, std::floor(ink.top() * ratio) / ratio),
                 QPointF(std::ceil(ink.right() * ratio) / ratio, std::ceil(ink.bottom() * ratio) / ratio));
    if (ink.isEmpty())
        ink = layout;
    const SpriteAtlas::Entry &entry = m_atlas.get(key, ink.size(), ratio, [&](QPainter &p, QSizeF) {
        p.translate(-ink.topLeft());
        // A light halo keeps the text readable over any tile.
        p.strokePath(path, QPen(QColor(255, 255, 255, 220), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, m.labelColor);
    });
    const QPointF offset(ink.left() - layout.width() / 2, ink.top());
    m_labelOffsets.insert(key, offset);
    return {entry, offset};
}

void MarkerLayer::addQuad(int page, QRectF rect, const QRectF &uv, double bearing, QPointF pivot)
{
    if (size_t(page) >= m_quads.size())
        m_quads.resize(size_t(page) + 1);
    auto &quads = m_quads[size_t(page)];
    QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()};
    if (bearing != 0.0) {
        for (QPointF &c : corners)
            c = pivot + rotatedOnScreen(c - pivot, bearing);
    }
    const QPointF uvs[4] = {uv.topLeft(), uv.topRight(), uv.bottomLeft(), uv.bottomRight()};
    for (int i = 0; i < 4; ++i) {
        QSGGeometry::TexturedPoint2D v;
        v.set(float(corners[i].x()), float(corners[i].y()), float(uvs[i].x()), float(uvs[i].y()));
        quads.push_back(v);
    }
}

void MarkerLayer::rebuild(const MapFrame &frame)
{
    if (m_atlas.pageCount() > maxAtlasPages) {
        m_atlas.clear();
        m_labelOffsets.clear();
        m_spriteOf.assign(m_unit.size(), {});
        m_labelOf.assign(m_unit.size(), {});
    }
    for (auto &quads : m_quads)
        quads.clear();
    m_builtLabels = 0;
    m_builtMarkers = 0;
    m_builtBoxes.clear();
    // Declutter: the boxes drawn so far, bucketed in cells of the screen.
    constexpr double cell = 64.0;
    QHash<quint64, std::vector<int>> cells;
    const auto cellKey = [](int x, int y) { return (quint64(quint32(x)) << 32) | quint32(y); };
    const auto overlapsDrawn = [&](const QRectF &box) {
        const int x0 = int(std::floor(box.left() / cell)), x1 = int(std::floor(box.right() / cell));
        const int y0 = int(std::floor(box.top() / cell)), y1 = int(std::floor(box.bottom() / cell));
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                for (int index : cells.value(cellKey(x, y)))
                    if (m_builtBoxes[size_t(index)].intersects(box))
                        return true;
        return false;
    };
    const auto remember = [&](const QRectF &box) {
        const int index = int(m_builtBoxes.size());
        m_builtBoxes.push_back(box);
        if (!m_declutter)
            return;
        const int x0 = int(std::floor(box.left() / cell)), x1 = int(std::floor(box.right() / cell));
        const int y0 = int(std::floor(box.top() / cell)), y1 = int(std::floor(box.bottom() / cell));
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                cells[cellKey(x, y)].push_back(index);
    };
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const double scale = domain::WebMercator::worldSize(frame.zoom) / domain::WebMercator::tileSize;
    const double reach = buildReach();
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        const MapMarker &m = m_markers[i];
        const QPointF world = m_unit[size_t(i)] * scale - frame.origin;
        if (std::abs(world.x()) > reach || std::abs(world.y()) > reach)
            continue;
        // Upright markers: place the anchor where the turned map puts it and
        // keep the sprite unturned; others turn with the layer.
        const QPointF at = m_upright ? rotatedOnScreen(world, frame.bearing) : world;
        const QPointF topLeft(at.x() - m.anchor.x() * m.size.width(), at.y() - m.anchor.y() * m.size.height());
        // Under a pixel nothing can be seen.
        const bool drawn = m.shape != MapMarker::Shape::None && (m.size.width() >= 1.0 || m.size.height() >= 1.0) &&
                           (m.shape != MapMarker::Shape::Custom || m.paint);
        if (drawn && m_declutter && overlapsDrawn(QRectF(topLeft, m.size)))
            continue;
        if (drawn) {
            remember(QRectF(topLeft, m.size));
            ++m_builtMarkers;
            SpriteAtlas::Entry &sprite = m_spriteOf[size_t(i)];
            if (sprite.page < 0)
                sprite = spriteFor(m, ratio);
            addQuad(sprite.page, QRectF(topLeft, m.size), sprite.uv, 0.0, at);
        }
        if (!m.label.isEmpty()) {
            Label &label = m_labelOf[size_t(i)];
            if (label.entry.page < 0)
                label = labelFor(m, ratio);
            const QPointF labelTopLeft(at.x() + label.offset.x(), topLeft.y() + m.size.height() + labelGap + label.offset.y());
            addQuad(label.entry.page, QRectF(labelTopLeft, label.entry.size), label.entry.uv, 0.0, at);
            ++m_builtLabels;
        }
    }
}

QSGTransformNode *MarkerLayer::createRoot()
{
    return new AtlasRootNode;
}

void MarkerLayer::upload(QSGTransformNode *base)
{
    uploadPages(base, m_quads);
}

void MarkerLayer::tileItems(std::vector<TileItem> &items) const
{
    for (size_t page = 0; page < m_quads.size(); ++page) {
        const auto &quads = m_quads[page];
        for (size_t q = 0; q + 3 < quads.size(); q += 4) {
            float minX = quads[q].x, maxX = minX, minY = quads[q].y, maxY = minY;
            for (size_t k = q + 1; k < q + 4; ++k) {
                minX = std::min(minX, quads[k].x);
                maxX = std::max(maxX, quads[k].x);
                minY = std::min(minY, quads[k].y);
                maxY = std::max(maxY, quads[k].y);
            }
            // Page-major, as the nodes draw: the page is in the token, and the quad's corners and picture.
            items.push_back({QRectF(QPointF(minX, minY), QPointF(maxX, maxY)),
                             quint64(qHashBits(quads.data() + q, 4 * sizeof(QSGGeometry::TexturedPoint2D), page))});
        }
    }
}

quint64 MarkerLayer::tileSalt() const
{
    // A page drawn anew is a new texture for every tile.
    quint64 salt = quint64(m_atlas.pageCount());
    for (int page = 0; page < m_atlas.pageCount(); ++page)
        salt = salt * 1000003u + m_atlas.pageVersion(page);
    return salt;
}

void MarkerLayer::uploadTile(QSGTransformNode *root, const std::vector<int> &members)
{
    Quads quads(m_quads.size());
    size_t page = 0, first = 0;
    for (int member : members) {
        // Members count quads page by page.
        size_t q = size_t(member) - first;
        while (page < m_quads.size() && q >= m_quads[page].size() / 4) {
            first += m_quads[page].size() / 4;
            q = size_t(member) - first;
            ++page;
        }
        if (page >= m_quads.size())
            break;
        const auto &from = m_quads[page];
        quads[page].insert(quads[page].end(), from.begin() + qsizetype(q * 4), from.begin() + qsizetype(q * 4 + 4));
    }
    uploadPages(root, quads);
}

void MarkerLayer::uploadPages(QSGTransformNode *base, const Quads &quadsOfPage)
{
    auto *root = static_cast<AtlasRootNode *>(base);
    if (!root->textures) {
        root->textures = m_textures.lock();
        if (!root->textures) {
            root->textures = std::make_shared<AtlasTextures>();
            m_textures = root->textures;
        }
    }
    AtlasTextures &store = *root->textures;
    const int pages = m_atlas.pageCount();
    store.textures.resize(size_t(std::max(pages, int(store.textures.size()))), nullptr);
    store.versions.resize(store.textures.size(), 0);
    int childIndex = 0;
    for (int page = 0; page < pages; ++page) {
        static const std::vector<QSGGeometry::TexturedPoint2D> none;
        const auto &quads = size_t(page) < quadsOfPage.size() ? quadsOfPage[size_t(page)] : none;
        if (store.versions[size_t(page)] != m_atlas.pageVersion(page) || !store.textures[size_t(page)]) {
            // Made before the old one goes: a node still showing the old one must see a different texture.
            QSGTexture *fresh = window()->createTextureFromImage(m_atlas.page(page), QQuickWindow::TextureHasAlphaChannel);
            fresh->setFiltering(QSGTexture::Linear);
            delete std::exchange(store.textures[size_t(page)], fresh);
            store.versions[size_t(page)] = m_atlas.pageVersion(page);
        }
        auto *node = static_cast<QSGGeometryNode *>(root->childAtIndex(childIndex));
        if (!node) {
            node = new QSGGeometryNode;
            auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0, 0,
                                             QSGGeometry::UnsignedIntType);
            geometry->setDrawingMode(QSGGeometry::DrawTriangles);
            node->setGeometry(geometry);
            node->setFlag(QSGNode::OwnsGeometry);
            node->setMaterial(new QSGTextureMaterial);
            node->setFlag(QSGNode::OwnsMaterial);
            root->appendChildNode(node);
        }
        // A material change makes the renderer sort its batches again: only on a new texture.
        auto *material = static_cast<QSGTextureMaterial *>(node->material());
        if (material->texture() != store.textures[size_t(page)]) {
            material->setTexture(store.textures[size_t(page)]);
            node->markDirty(QSGNode::DirtyMaterial);
        }
        QSGGeometry *geometry = node->geometry();
        const bool wasEmpty = geometry->vertexCount() == 0;
        const int quadCount = int(quads.size() / 4);
        geometry->allocate(int(quads.size()), quadCount * 6);
        if (!quads.empty())
            std::memcpy(geometry->vertexDataAsTexturedPoint2D(), quads.data(),
                        quads.size() * sizeof(QSGGeometry::TexturedPoint2D));
        quint32 *indices = geometry->indexDataAsUInt();
        for (int q = 0; q < quadCount; ++q) {
            const quint32 b = quint32(q * 4);
            const quint32 idx[6] = {b, b + 1, b + 2, b + 1, b + 3, b + 2};
            std::memcpy(indices + q * 6, idx, sizeof idx);
        }
        markGeometryChanged(node, wasEmpty);
        ++childIndex;
    }
    while (root->childCount() > childIndex) {
        QSGNode *extra = root->lastChild();
        root->removeChildNode(extra);
        delete extra;
    }
}

int MarkerLayer::markerAt(QPointF screen) const
{
    if (!map() || !map()->isReady())
        return -1;
    for (qsizetype i = m_markers.size() - 1; i >= 0; --i) {
        const MapMarker &m = m_markers[i];
        const QPointF at = map()->toScreen(m.position);
        QPointF local = screen - at;
        if (!m_upright)
            local = rotatedOnScreen(local, -map()->bearing());
        const QRectF box(-m.anchor.x() * m.size.width(), -m.anchor.y() * m.size.height(), m.size.width(),
                         m.size.height());
        if (box.contains(local))
            return int(i);
    }
    return -1;
}

QString MarkerLayer::markerKey(int index) const
{
    return index >= 0 && index < m_markers.size() ? m_markers[index].key : QString();
}

void MarkerLayer::reportTap(int index)
{
    emit tapped(index, markerKey(index));
}

} // namespace hortana::presentation
