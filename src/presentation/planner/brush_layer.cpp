// The freehand layer's pan gesture and drawing.
#include "presentation/planner/brush_layer.h"

#include "presentation/planner/brush_painter.h"

#include "presentation/planner/canvas_geometry.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

constexpr int tileEdge = 256;
// The tiles of all strokes together hold at most this many pixels (64 MB): beyond it the
// resolution drops below the zoom's.
constexpr double maxRasterPixels = 4096.0 * 4096.0;

quint64 tileKey(int column, int row)
{
    return (quint64(quint32(column)) << 32) | quint32(row);
}

QPoint tileOfKey(quint64 key)
{
    return {int(qint32(key >> 32)), int(qint32(key & 0xFFFFFFFFu))};
}

// The canvas area a stroke paints, with a pixel's margin for the antialiased edge.
QRectF boundsOf(const BrushStroke &stroke)
{
    if (stroke.points.isEmpty())
        return {};
    double left = stroke.points.first().x(), right = left;
    double top = stroke.points.first().y(), bottom = top;
    for (const QPointF &point : stroke.points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    const double margin = stroke.width / 2.0 + 1.0;
    return QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-margin, -margin, margin, margin);
}

// What a stroke that grew by points at its end newly paints: the segment from its former
// last point on. Empty when the change was of another kind.
QRectF grownArea(const BrushStroke &before, const BrushStroke &after)
{
    const qsizetype had = before.points.size();
    if (had == 0 || after.points.size() <= had || before.color != after.color || before.width != after.width)
        return {};
    for (qsizetype i = had - 1; i >= 0; --i) {
        if (before.points[i] != after.points[i])
            return {};
    }
    BrushStroke tail = after;
    tail.points = after.points.mid(had - 1);
    return boundsOf(tail);
}

// Canvas rectangle to the tiles it touches at `scale`.
QRect tilesCovering(const QRectF &area, double scale)
{
    if (area.isEmpty())
        return {};
    const auto first = [scale](double value) { return int(std::floor(value * scale / tileEdge)); };
    return QRect(QPoint(first(area.left()), first(area.top())), QPoint(first(area.right()), first(area.bottom())));
}

// The scene graph's side: one image node per tile, under the view transform. Only the
// tiles that reach into the layer's bounds are in the tree: the layer clips the others
// away, and a zoomed-in view would still hand every one of them to the renderer.
class StrokeTilesNode final : public QSGTransformNode
{
public:
    ~StrokeTilesNode() override { clear(); }

    void clear()
    {
        for (const Tile &tile : std::as_const(m_tiles))
            drop(tile);
        m_tiles.clear();
    }

    void remove(quint64 key)
    {
        const auto found = m_tiles.constFind(key);
        if (found == m_tiles.cend())
            return;
        drop(*found);
        m_tiles.erase(found);
    }

    void set(QQuickWindow *window, quint64 key, const QImage &image)
    {
        QSGTexture *texture = window->createTextureFromImage(image, QQuickWindow::TextureHasMipmaps);
        texture->setFiltering(QSGTexture::Linear);
        texture->setMipmapFiltering(QSGTexture::Linear);
        Tile &tile = m_tiles[key];
        if (!tile.node) {
            // The node has its texture before it joins the tree: the software renderer
            // reads it at once.
            tile.node = window->createImageNode();
            tile.node->setOwnsTexture(false);
            tile.node->setTexture(texture);
            const QPoint at = tileOfKey(key) * tileEdge;
            tile.node->setRect(QRectF(at, QSizeF(tileEdge, tileEdge)));
            tile.node->setFiltering(QSGTexture::Linear);
            tile.node->setMipmapFiltering(m_mipmapFiltering);
        } else {
            tile.node->setTexture(texture);
            delete tile.texture;
        }
        tile.texture = texture;
    }

    // Tiles shown at half their resolution or finer read their full-size picture: the
    // blend of mipmap levels is worth its cost only below that (it costs a software
    // renderer a third of a stroke-covered frame) and would only blur them above it.
    void setMipmapsUsed(bool used)
    {
        const QSGTexture::Filtering filtering = used ? QSGTexture::Linear : QSGTexture::None;
        if (filtering == m_mipmapFiltering)
            return;
        m_mipmapFiltering = filtering;
        for (const Tile &tile : std::as_const(m_tiles))
            tile.node->setMipmapFiltering(filtering);
    }

    // Puts the tiles within `shown` (tile columns and rows) into the tree and takes the
    // others out; a null range shows them all.
    void showOnly(const QRect &shown)
    {
        for (auto tile = m_tiles.begin(); tile != m_tiles.end(); ++tile) {
            const bool wanted = shown.isNull() || shown.contains(tileOfKey(tile.key()));
            if (wanted == tile->inTree)
                continue;
            if (wanted)
                appendChildNode(tile->node);
            else
                removeChildNode(tile->node);
            tile->inTree = wanted;
        }
    }

private:
    struct Tile
    {
        QSGImageNode *node = nullptr;
        QSGTexture *texture = nullptr;
        bool inTree = false;
    };

    void drop(const Tile &tile)
    {
        if (tile.inTree)
            removeChildNode(tile.node);
        delete tile.node;
        delete tile.texture;
    }

    QHash<quint64, Tile> m_tiles;
    QSGTexture::Filtering m_mipmapFiltering = QSGTexture::Linear;
};

} // namespace

BrushLayer::BrushLayer(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // The strokes show within the layer's bounds only, wherever the view puts them.
    setClip(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void BrushLayer::setDrawingEnabled(bool enabled)
{
    if (m_drawingEnabled == enabled)
        return;
    m_drawingEnabled = enabled;
    // Without a button accepted, presses go to the placed elements and the drop area below.
    setAcceptedMouseButtons(enabled ? Qt::LeftButton : Qt::NoButton);
    if (!enabled)
        endPan(false);
    emit drawingEnabledChanged();
}

void BrushLayer::setPlan(CanvasPlan *plan)
{
    if (m_plan == plan)
        return;
    disconnect(m_planConnection);
    m_plan = plan;
    if (plan)
        m_planConnection = connect(plan, &CanvasPlan::strokesChanged, this, &BrushLayer::noteStrokesChanged);
    redrawAll();
    emit planChanged();
}

void BrushLayer::setViewTransform(const QMatrix4x4 &transform)
{
    if (m_viewTransform == transform)
        return;
    m_viewTransform = transform;
    // Only a zoom that leaves the tiles' resolution far behind draws them again.
    polish();
    update();
    emit viewTransformChanged();
}

void BrushLayer::redrawAll()
{
    m_redrawAll = true;
    polish();
    update();
}

void BrushLayer::noteStrokesChanged()
{
    const QList<BrushStroke> &strokes = m_plan ? m_plan->strokes() : QList<BrushStroke>{};
    const qsizetype common = std::min(strokes.size(), m_drawnStrokes.size());
    for (qsizetype i = 0; i < common; ++i) {
        const BrushStroke &before = m_drawnStrokes[i];
        const BrushStroke &after = strokes[i];
        if (before.points == after.points && before.color == after.color && before.width == after.width)
            continue;
        const QRectF grown = grownArea(before, after);
        m_changedAreas.append(grown.isEmpty() ? boundsOf(before).united(boundsOf(after)) : grown);
    }
    for (qsizetype i = common; i < strokes.size(); ++i)
        m_changedAreas.append(boundsOf(strokes[i]));
    for (qsizetype i = common; i < m_drawnStrokes.size(); ++i)
        m_changedAreas.append(boundsOf(m_drawnStrokes[i]));
    // The points are shared with the plan until it changes them again.
    m_drawnStrokes = strokes;
    polish();
    update();
}

double BrushLayer::wantedRasterScale(const QList<QRectF> &strokeBounds) const
{
    // The next power of two at or above the zoom on screen, within 1/16 to 16.
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const double onScreen = std::clamp(planner::largestAxisScale(m_viewTransform) * dpr, 1.0 / 16.0, 16.0);
    double scale = std::exp2(std::ceil(std::log2(onScreen) - 1e-9));
    QRectF all;
    for (const QRectF &bounds : strokeBounds)
        all = all.united(bounds);
    const double area = all.width() * all.height();
    if (area > 0.0 && area * scale * scale > maxRasterPixels)
        scale = std::sqrt(maxRasterPixels / area);
    return scale;
}

void BrushLayer::updatePolish()
{
    const QList<BrushStroke> &strokes = m_plan ? m_plan->strokes() : QList<BrushStroke>{};
    QList<QRectF> bounds;
    bounds.reserve(strokes.size());
    for (const BrushStroke &stroke : strokes)
        bounds.append(boundsOf(stroke));

    const double wanted = wantedRasterScale(bounds);
    // Tiles down to a quarter of the screen's resolution stay (their mipmaps smooth them);
    // a finer zoom or a coarser one than that draws them again.
    if (m_redrawAll || wanted > m_rasterScale * 1.0001 || wanted * 4.0 * 1.0001 < m_rasterScale) {
        m_redrawAll = false;
        m_rasterScale = wanted;
        m_dropAllNodes = true;
        m_drawnTiles.clear();
        m_tiles.clear();
        m_changedAreas = bounds;
        m_drawnStrokes = strokes;
    }
    if (m_changedAreas.isEmpty())
        return;

    QSet<quint64> touched;
    for (const QRectF &area : std::as_const(m_changedAreas)) {
        const QRect tiles = tilesCovering(area, m_rasterScale);
        for (int row = tiles.top(); row <= tiles.bottom(); ++row) {
            for (int column = tiles.left(); column <= tiles.right(); ++column)
                touched.insert(tileKey(column, row));
        }
    }
    m_changedAreas.clear();

    for (const quint64 key : std::as_const(touched)) {
        const QPoint tile = tileOfKey(key);
        const QRectF canvasArea(QPointF(tile) * tileEdge / m_rasterScale,
                                QSizeF(tileEdge, tileEdge) / m_rasterScale);
        QList<BrushStroke> inTile;
        for (qsizetype i = 0; i < strokes.size(); ++i) {
            if (bounds[i].intersects(canvasArea))
                inTile.append(strokes[i]);
        }
        if (inTile.isEmpty()) {
            if (m_tiles.remove(key))
                m_drawnTiles.insert(key, QImage());
            continue;
        }
        QImage image(tileEdge, tileEdge, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(-QPointF(tile) * tileEdge);
        painter.scale(m_rasterScale, m_rasterScale);
        BrushPainter::paint(painter, inTile);
        painter.end();
        m_tiles.insert(key);
        m_drawnTiles.insert(key, std::move(image));
    }
    update();
}

QSGNode *BrushLayer::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *root = static_cast<StrokeTilesNode *>(oldNode);
    if (!root) {
        root = new StrokeTilesNode;
        // A scene graph that lost the former nodes needs every tile again.
        if (!m_dropAllNodes && m_drawnTiles.size() < m_tiles.size())
            QMetaObject::invokeMethod(this, &BrushLayer::redrawAll, Qt::QueuedConnection);
    }
    if (m_dropAllNodes) {
        root->clear();
        m_dropAllNodes = false;
    }
    for (auto tile = m_drawnTiles.cbegin(); tile != m_drawnTiles.cend(); ++tile) {
        if (tile.value().isNull())
            root->remove(tile.key());
        else
            root->set(window(), tile.key(), tile.value());
    }
    m_drawnTiles.clear();
    root->showOnly(shownTiles());
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    root->setMipmapsUsed(planner::largestAxisScale(m_viewTransform) * dpr < m_rasterScale / 2.0);
    QMatrix4x4 matrix = m_viewTransform;
    matrix.scale(float(1.0 / m_rasterScale), float(1.0 / m_rasterScale));
    root->setMatrix(matrix);
    return root;
}

void BrushLayer::itemChange(ItemChange change, const ItemChangeData &value)
{
    // In another window, or with a new device pixel ratio, the tiles are drawn anew.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        redrawAll();
    QQuickItem::itemChange(change, value);
}

void BrushLayer::releaseResources()
{
    // The scene graph dropped the nodes with their textures.
    redrawAll();
}

QRect BrushLayer::shownTiles() const
{
    bool invertible = false;
    const QMatrix4x4 toCanvas = m_viewTransform.inverted(&invertible);
    if (!invertible)
        return {};
    const QRectF canvasArea = toCanvas.mapRect(QRectF(0, 0, width(), height()));
    // A layer of no size shows no tile: a range no tile lies in.
    if (canvasArea.isEmpty())
        return {QPoint(0, 0), QSize(-1, -1)};
    return tilesCovering(canvasArea, m_rasterScale);
}

QPointF BrushLayer::canvasPoint(QPointF itemPoint) const
{
    bool invertible = false;
    const QMatrix4x4 inverse = m_viewTransform.inverted(&invertible);
    return invertible ? inverse.map(itemPoint) : itemPoint;
}

void BrushLayer::mousePressEvent(QMouseEvent *event)
{
    if (!m_drawingEnabled || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_panning = false;
    m_pressPosition = event->position();
    event->accept();
}

void BrushLayer::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF position = event->position();
    if (!m_panning) {
        if ((position - m_pressPosition).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            return;
        // From here on a surrounding flickable or pan area keeps its hands off.
        m_panning = true;
        setKeepMouseGrab(true);
        panStart(canvasPoint(position));
        return;
    }
    panUpdate(canvasPoint(position));
}

void BrushLayer::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    endPan(m_drawingEnabled);
}

void BrushLayer::mouseUngrabEvent()
{
    // A pan cut short by another item taking the pointer still ends its stroke, so the
    // stroke reaches the history.
    endPan(m_drawingEnabled);
}

void BrushLayer::endPan(bool notify)
{
    const bool panning = m_panning;
    m_pressed = false;
    m_panning = false;
    setKeepMouseGrab(false);
    if (panning && notify)
        panEnd();
}

void BrushLayer::panStart(QPointF point)
{
    if (!m_plan)
        return;
    m_plan->appendStroke({{point}, m_brushColor.rgba(), m_brushSize});
    emit strokeStarted();
}

void BrushLayer::panUpdate(QPointF point)
{
    if (!m_plan)
        return;
    if (m_erasing) {
        // Every step of the eraser is a snapshot of its own.
        m_plan->erasePointsNear(point, m_brushSize);
        emit strokeEnded();
    } else {
        m_plan->extendLastStroke(point);
    }
}

void BrushLayer::panEnd()
{
    if (m_plan)
        emit strokeEnded();
}

} // namespace hortana::presentation
