// Markers drawn from a sprite atlas.
#include "presentation/map/marker_layer.h"

#include "presentation/map/list_matching.h"

#include "domain/map/web_mercator.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QtQuick/private/qsgplaintexture_p.h>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>
#include <QSGTransformNode>
#include <QUrl>

#include <algorithm>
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
    std::vector<QSGPlainTexture *> textures;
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
    replaceMarkers(0, m_markers.size(), std::move(markers));
}

void MarkerLayer::replaceMarkers(qsizetype from, qsizetype removed, QList<MapMarker> inserted)
{
    from = std::clamp<qsizetype>(from, 0, m_markers.size());
    removed = std::clamp<qsizetype>(removed, 0, m_markers.size() - from);
    // Markers that stay as they were (one plant changed among thousands) keep the
    // pictures already found for them: finding one formats its key and looks it up.
    // They also keep their quads while the view stays. Those outside the stretch stay
    // by definition; inside it they are matched by position.
    const auto at = [](const MapMarker &m) { return std::pair{m.position.latitude, m.position.longitude}; };
    const std::vector<qsizetype> previous = matchPrevious<std::pair<double, double>>(
        removed, inserted.size(), [&](qsizetype j) { return at(m_markers[from + j]); },
        [&](qsizetype i) { return at(inserted[i]); });
    const size_t count = size_t(inserted.size());
    std::vector<SpriteAtlas::Entry> spriteOf(count);
    std::vector<Label> labelOf(count);
    std::vector<Built> builtOf(count);
    std::vector<char> reused(size_t(removed), 0);
    const bool keepsBuilt = m_builtOf.size() == size_t(m_markers.size());
    qsizetype lastReused = -1;
    std::vector<QPointF> unit;
    unit.reserve(count);
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        const MapMarker &marker = inserted[i];
        const qsizetype j = previous[size_t(i)];
        if (j < 0) {
            unit.push_back(domain::WebMercator::project(marker.position, 0));
            continue;
        }
        const size_t old = size_t(from + j);
        const MapMarker &before = m_markers[from + j];
        unit.push_back(m_unit[old]);
        const bool sprite = sameSprite(before, marker), label = sameLabel(before, marker);
        if (sprite)
            spriteOf[size_t(i)] = m_spriteOf[old];
        if (label)
            labelOf[size_t(i)] = m_labelOf[old];
        // A decluttered marker's quads hang on the markers before it: they are kept only
        // while the kept markers stay in their order, each kept once.
        const bool inOrder = !m_declutter || j > lastReused;
        if (sprite && label && before.anchor == marker.anchor && inOrder && keepsBuilt && !reused[size_t(j)]) {
            builtOf[size_t(i)] = m_builtOf[old];
            reused[size_t(j)] = 1;
            lastReused = j;
        }
    }
    // What went no longer hides the labels after it.
    for (qsizetype j = 0; keepsBuilt && j < removed; ++j) {
        const Built &gone = m_builtOf[size_t(from + j)];
        if (m_declutter && !reused[size_t(j)] && gone.valid && gone.considered && gone.shown)
            m_vanished.push_back(gone.box);
    }
    replaceRange(m_markers, from, removed, std::move(inserted));
    replaceRange(m_unit, from, removed, std::move(unit));
    replaceRange(m_spriteOf, from, removed, std::move(spriteOf));
    replaceRange(m_labelOf, from, removed, std::move(labelOf));
    if (keepsBuilt)
        replaceRange(m_builtOf, from, removed, std::move(builtOf));
    else
        m_builtOf.assign(size_t(m_markers.size()), {});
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

MarkerLayer::Quad MarkerLayer::quadOf(int page, QRectF rect, const QRectF &uv, TileItem &item)
{
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()};
    const QPointF uvs[4] = {uv.topLeft(), uv.topRight(), uv.bottomLeft(), uv.bottomRight()};
    Quad quad;
    for (int i = 0; i < 4; ++i)
        quad[size_t(i)].set(float(corners[i].x()), float(corners[i].y()), float(uvs[i].x()), float(uvs[i].y()));
    float minX = quad[0].x, maxX = minX, minY = quad[0].y, maxY = minY;
    for (const auto &v : quad) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // The page is in the token, as are the quad's corners and picture.
    item = {QRectF(QPointF(minX, minY), QPointF(maxX, maxY)), quint64(qHashBits(quad.data(), sizeof quad, size_t(page)))};
    return quad;
}

void MarkerLayer::addQuad(int page, const Quad &quad, const TileItem &item)
{
    // Overlapping markers stack in the list's order, whichever pages their pictures lie on.
    if (m_runPages.empty() || m_runPages.back() != page) {
        m_runPages.push_back(page);
        m_quads.emplace_back();
        m_quadItems.emplace_back();
    }
    m_quads.back().insert(m_quads.back().end(), quad.begin(), quad.end());
    m_quadItems.back().push_back(item);
}

namespace {

constexpr double declutterCell = 64.0;

} // namespace

std::array<int, 4> MarkerLayer::cellRange(const QRectF &box) const
{
    // Boxes past the cells' square fall into its edge cells: they are still compared exactly.
    const auto cell = [this](double at) {
        return std::clamp(int(std::floor((at - m_cellOrigin) / declutterCell)), 0, m_cellSide - 1);
    };
    return {cell(box.left()), cell(box.right()), cell(box.top()), cell(box.bottom())};
}

bool MarkerLayer::overlapsDrawn(const QRectF &box) const
{
    const auto [x0, x1, y0, y1] = cellRange(box);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (int index : m_cells[size_t(y * m_cellSide + x)])
                if (m_builtBoxes[size_t(index)].intersects(box))
                    return true;
    return false;
}

void MarkerLayer::buildMarker(qsizetype i, const MapFrame &frame, qreal ratio, Built &b)
{
    const MapMarker &m = m_markers[i];
    b = Built{};
    b.valid = true;
    const double scale = domain::WebMercator::worldSize(frame.zoom) / domain::WebMercator::tileSize;
    const double reach = buildReach();
    const QPointF world = m_unit[size_t(i)] * scale - frame.origin;
    if (std::abs(world.x()) > reach || std::abs(world.y()) > reach)
        return;
    // Upright markers: place the anchor where the turned map puts it and
    // keep the sprite unturned; others turn with the layer.
    const QPointF at = m_upright ? rotatedOnScreen(world, frame.bearing) : world;
    const QPointF topLeft(at.x() - m.anchor.x() * m.size.width(), at.y() - m.anchor.y() * m.size.height());
    b.box = QRectF(topLeft, m.size);
    // Under a pixel nothing can be seen.
    b.considered = m.shape != MapMarker::Shape::None && (m.size.width() >= 1.0 || m.size.height() >= 1.0) &&
                   (m.shape != MapMarker::Shape::Custom || m.paint);
    if (b.considered && m_declutter && overlapsDrawn(b.box))
        return;
    b.shown = true;
    if (b.considered) {
        SpriteAtlas::Entry &sprite = m_spriteOf[size_t(i)];
        if (sprite.page < 0)
            sprite = spriteFor(m, ratio);
        b.spritePage = sprite.page;
        b.sprite = quadOf(sprite.page, b.box, sprite.uv, b.spriteItem);
    }
    if (!m.label.isEmpty()) {
        Label &label = m_labelOf[size_t(i)];
        if (label.entry.page < 0)
            label = labelFor(m, ratio);
        const QPointF labelTopLeft(at.x() + label.offset.x(), topLeft.y() + m.size.height() + labelGap + label.offset.y());
        b.labelPage = label.entry.page;
        b.label = quadOf(label.entry.page, QRectF(labelTopLeft, label.entry.size), label.entry.uv, b.labelItem);
    }
}

void MarkerLayer::rebuild(const MapFrame &frame)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const double reach = buildReach();
    bool same = m_builtFrame && sameFrame(*m_builtFrame, frame) && ratio == m_builtRatio && reach == m_builtReach &&
                m_upright == m_builtUpright && m_declutter == m_builtDeclutter;
    if (m_atlas.pageCount() > maxAtlasPages) {
        m_atlas.clear();
        ++m_atlasGeneration;
        m_labelOffsets.clear();
        m_spriteOf.assign(m_unit.size(), {});
        m_labelOf.assign(m_unit.size(), {});
        same = false;
    }
    if (!same || m_builtOf.size() != m_unit.size())
        m_builtOf.assign(m_unit.size(), {});
    // The boxes that entered or left the drawn ones since the last build: a kept label
    // whose box meets none of them is decided as it was, the others again.
    std::vector<QRectF> changed = std::exchange(m_vanished, {});
    if (!same)
        changed.clear();
    // Past this many, comparing with each costs more than deciding again, which is as exact.
    constexpr size_t fewChanged = 32;
    m_quads.clear();
    m_quadItems.clear();
    m_runPages.clear();
    m_builtLabels = 0;
    m_builtMarkers = 0;
    m_builtBoxes.clear();
    if (m_declutter) {
        m_cellOrigin = -reach - 2 * declutterCell;
        m_cellSide = std::max(1, int(std::ceil((2 * reach + 4 * declutterCell) / declutterCell)));
        m_cells.resize(size_t(m_cellSide) * size_t(m_cellSide));
        for (auto &cell : m_cells)
            cell.clear();
    }
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        Built &b = m_builtOf[size_t(i)];
        if (b.valid && m_declutter && b.considered) {
            const bool touched = changed.size() > fewChanged ||
                                 std::any_of(changed.cbegin(), changed.cend(),
                                             [&b](const QRectF &box) { return box.intersects(b.box); });
            // Shown now exactly when nothing drawn before it is in the way.
            if (touched && overlapsDrawn(b.box) == b.shown) {
                b.valid = false;
                changed.push_back(b.box);
            }
        }
        if (!b.valid) {
            buildMarker(i, frame, ratio, b);
            if (same && m_declutter && b.considered && b.shown)
                changed.push_back(b.box);
        }
        if (!b.shown)
            continue;
        if (b.considered) {
            const int index = int(m_builtBoxes.size());
            m_builtBoxes.push_back(b.box);
            if (m_declutter) {
                const auto [x0, x1, y0, y1] = cellRange(b.box);
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        m_cells[size_t(y * m_cellSide + x)].push_back(index);
            }
            ++m_builtMarkers;
            addQuad(b.spritePage, b.sprite, b.spriteItem);
        }
        if (b.labelPage >= 0) {
            addQuad(b.labelPage, b.label, b.labelItem);
            ++m_builtLabels;
        }
    }
    m_builtFrame = frame;
    m_builtRatio = ratio;
    m_builtReach = reach;
    m_builtUpright = m_upright;
    m_builtDeclutter = m_declutter;
}

QSGTransformNode *MarkerLayer::createRoot()
{
    return new AtlasRootNode;
}

void MarkerLayer::upload(QSGTransformNode *base)
{
    uploadPages(base, m_quads, m_runPages);
}

void MarkerLayer::tileItems(std::vector<TileItem> &items) const
{
    for (const auto &page : m_quadItems)
        items.insert(items.end(), page.begin(), page.end());
}

quint64 MarkerLayer::tileSalt() const
{
    // An atlas started afresh places its pictures anew: a quad kept by chance where
    // another picture now lies must be drawn again too.
    return m_atlasGeneration;
}

void MarkerLayer::uploadTile(QSGTransformNode *root, const std::vector<int> &members)
{
    Quads quads;
    std::vector<int> pages;
    size_t run = 0, first = 0;
    for (int member : members) {
        // Members count quads run by run.
        size_t q = size_t(member) - first;
        while (run < m_quads.size() && q >= m_quads[run].size() / 4) {
            first += m_quads[run].size() / 4;
            q = size_t(member) - first;
            ++run;
        }
        if (run >= m_quads.size())
            break;
        if (pages.empty() || pages.back() != m_runPages[run]) {
            pages.push_back(m_runPages[run]);
            quads.emplace_back();
        }
        const auto &from = m_quads[run];
        quads.back().insert(quads.back().end(), from.begin() + qsizetype(q * 4), from.begin() + qsizetype(q * 4 + 4));
    }
    uploadPages(root, quads, pages);
}

void MarkerLayer::uploadPages(QSGTransformNode *base, const Quads &runs, const std::vector<int> &runPages)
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
    for (int page = 0; page < pages; ++page) {
        QSGPlainTexture *&texture = store.textures[size_t(page)];
        if (!texture) {
            // As the window makes a texture of an image that may not share an atlas.
            texture = new QSGPlainTexture;
            texture->setImage(m_atlas.page(page));
            texture->setFiltering(QSGTexture::Linear);
            store.versions[size_t(page)] = m_atlas.pageVersion(page);
        } else if (store.versions[size_t(page)] != m_atlas.pageVersion(page)) {
            // The same texture takes the page again: a page only gains pictures where it was
            // empty, so every node drawing from it, and every tile's picture drawn from it
            // before, still shows what it showed, and the tiles a new picture does not reach
            // are not drawn again.
            texture->setImage(m_atlas.page(page));
            store.versions[size_t(page)] = m_atlas.pageVersion(page);
        }
    }
    int childIndex = 0;
    for (size_t run = 0; run < runs.size(); ++run) {
        const auto &quads = runs[run];
        QSGTexture *texture = store.textures[size_t(runPages[run])];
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
        if (material->texture() != texture) {
            material->setTexture(texture);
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
