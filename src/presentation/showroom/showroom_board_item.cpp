// The item under the showroom's board: its geometry and its pointer.
#include "presentation/showroom/showroom_board_item.h"

#include "domain/showroom/showroom_grid_map.h"
#include "presentation/showroom/showroom_model.h"

#include <QColor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace hortana::presentation {

namespace {

using domain::ShowroomGridMap;

constexpr double radiansToDegrees = 180.0 / M_PI;

// The rotation about the x axis, in radians.
QMatrix4x4 tiltX(double radians)
{
    QMatrix4x4 m;
    // QMatrix4x4::rotate expects degrees; the board's −0.85 radians become about −48.7.
    m.rotate(float(radians * radiansToDegrees), 1.0f, 0.0f, 0.0f);
    return m;
}

double cross(const QPointF &a, const QPointF &b, const QPointF &p)
{
    // The sign tells on which side of the line from a to b the point lies; zero means on the line.
    return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
}

// Inside or on the edge of a convex outline, whichever way round it runs.
bool outlineContains(const std::array<QPointF, 4> &outline, const QPointF &p)
{
    bool anyNegative = false;
    bool anyPositive = false;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const double side = cross(outline[k], outline[(k + 1) % outline.size()], p);
        anyNegative = anyNegative || side < 0;
        anyPositive = anyPositive || side > 0;
    }
    // A point inside sees all edges from the same side, so mixed signs mean outside. For the unit
    // square and the point (2, 0.5), the first edge gives 0.5 and the second −1, hence outside.
    // Zeros count for neither sign, which keeps the edges in.
    return !(anyNegative && anyPositive);
}

const domain::ShowroomLayer *layerOf(const domain::ShowroomSnapshot &snapshot, const QString &key)
{
    for (const domain::ShowroomLayer &layer : snapshot.layers)
        if (layer.layerKey == key)
            return &layer;
    // A found layer is returned as a pointer into the snapshot, so it must not be kept beyond the
    // next change of that snapshot.
    return nullptr;
}

QVariantMap boxMap(const QRectF &box)
{
    return {{u"x"_qs, box.x()}, {u"y"_qs, box.y()}, {u"width"_qs, box.width()}, {u"height"_qs, box.height()}};
}

} // namespace

ShowroomBoardItem::ShowroomBoardItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    rebuild();
}

void ShowroomBoardItem::setModel(ShowroomModel *model)
{
    if (m_model == model)
        return;
    // The old model is disconnected first; otherwise its changes would still trigger readModel,
    // which would then read the new model.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &ShowroomModel::changed, this, &ShowroomBoardItem::readModel);
    emit modelChanged();
    readModel();
}

void ShowroomBoardItem::readModel()
{
    // Without a model nothing is reset: the board keeps showing the last snapshot it was given.
    if (m_model)
        show(m_model->snapshot(), m_model->selectedLayerKey());
}

void ShowroomBoardItem::show(const domain::ShowroomSnapshot &snapshot, const QString &selectedLayerKey)
{
    m_snapshot = snapshot;
    m_selectedLayerKey = selectedLayerKey;
    rebuild();
}

void ShowroomBoardItem::rotate()
{
    m_quarterTurns = (m_quarterTurns + 1) % 4;
    rebuild();
}

void ShowroomBoardItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The layout is computed in the item's own coordinates, so a mere move needs no rebuild.
    if (newGeometry.size() != oldGeometry.size())
        rebuild();
}

void ShowroomBoardItem::rebuild()
{
    // The extent comes first because the cell size is computed from it.
    m_extent = ShowroomGridMap::visibleExtent(m_snapshot);
    m_cell = ShowroomGridMap::cellSize(width(), height(), m_extent, m_snapshot.treeStage);
    m_cells.clear();
    for (int i = 0; i < m_extent; ++i) {
        for (int j = 0; j < m_extent; ++j) {
            // i and j are the place on the screen; the quarter turns decide which board position
            // appears there. Cells are appended row by row, and screenCellAt relies on that: with
            // extent 4, cell (2, 1) is at index 2 · 4 + 1 = 9.
            const domain::ShowroomBoardPosition at = ShowroomGridMap::boardCellAt(i, j, m_extent, m_quarterTurns);
            const domain::ShowroomCell content = ShowroomGridMap::layerForCell(at.row, at.column);
            Cell cell;
            cell.i = i;
            cell.j = j;
            cell.layerKey = content.layerKey;
            cell.slotIndex = content.slotIndex;
            cell.tree = content.layerKey == u"tree";
            cell.unlocked = ShowroomGridMap::isUnlocked(m_snapshot, content.layerKey);
            // The planting is looked up whether or not the layer is unlocked; targetAt weighs the
            // two separately.
            cell.planting = m_snapshot.plantingAt(content.layerKey, content.slotIndex);
            cell.selected = content.layerKey == m_selectedLayerKey;
            m_cells.append(cell);
        }
    }
    // Emitted once everything is in place, since the layout properties share this signal and are
    // recomputed from these fields when read.
    emit layoutChanged();
}

QPointF ShowroomBoardItem::boardOrigin() const
{
    const qreal side = boardSide();
    return {(width() - side) / 2.0, (height() - side) / 2.0};
}

QMatrix4x4 ShowroomBoardItem::boardMatrix() const
{
    QMatrix4x4 projection;
    // This entry makes w = 1 + perspective · z. After the tilt, a point 100 below the centre has z
    // ≈ −75 and w ≈ 0.82 and lands about 81 below; one 100 above has w ≈ 1.18 and lands about 56
    // above. The lower edge therefore looks nearer.
    projection(3, 2) = float(perspective);
    QMatrix4x4 tilted = projection * tiltX(boardTilt);
    // The scene is flat: the depth only decides the scale (through w), so it is dropped
    // from the output and never reaches the scene graph's depth range.
    for (int column = 0; column < 4; ++column)
        tilted(2, column) = 0.0f;
    const float half = float(boardSide() / 2.0);
    QMatrix4x4 aboutCentre;
    // The rightmost factor acts on a point first: the centre moves to the origin, the tilt is
    // applied there, and the centre moves back, so it stays fixed on screen.
    aboutCentre.translate(half, half);
    aboutCentre *= tilted;
    aboutCentre.translate(-half, -half);
    return aboutCentre;
}

QMatrix4x4 ShowroomBoardItem::billboardMatrix(qreal width, qreal height, bool aboutCentre)
{
    const float px = float(width / 2.0);
    const float py = float(aboutCentre ? height / 2.0 : height);
    QMatrix4x4 m;
    // The pivot is the point that keeps its place on the board. Inside the board's transform this
    // tilt cancels boardTilt (0.85 − 0.85 = 0), so the box faces the viewer and is scaled evenly
    // by its pivot's depth.
    m.translate(px, py);
    m *= tiltX(billboardTilt);
    m.translate(-px, -py);
    return m;
}

QMatrix4x4 ShowroomBoardItem::boardToItem() const
{
    QMatrix4x4 toItem;
    const QPointF origin = boardOrigin();
    // The origin is applied outside the tilt, so it shifts the finished picture and does not alter
    // the perspective.
    toItem.translate(float(origin.x()), float(origin.y()));
    toItem *= boardMatrix();
    return toItem;
}

std::array<QPointF, 4> ShowroomBoardItem::outline(const QRectF &box,
                                                          std::optional<bool> billboardAboutCentre) const
{
    QMatrix4x4 toItem = boardToItem();
    // The corners run around the box, as outlineContains needs neighbours to form the edges.
    std::array<QPointF, 4> corners{QPointF(0, 0), QPointF(box.width(), 0), QPointF(box.width(), box.height()),
                                   QPointF(0, box.height())};
    toItem.translate(float(box.x()), float(box.y()));
    // Multiplied in after the move to the box, so the pivot is taken in the box's own coordinates.
    // Without a value the box lies flat on the board.
    if (billboardAboutCentre)
        toItem *= billboardMatrix(box.width(), box.height(), *billboardAboutCentre);
    for (QPointF &corner : corners)
        corner = toItem.map(corner);
    return corners;
}

QPointF ShowroomBoardItem::cellCentre(int i, int j) const
{
    QMatrix4x4 toItem = boardToItem();
    // Columns run along x and rows along y: with 18-pixel cells, (i, j) = (1, 2) has its centre at
    // (45, 27) before projection.
    return toItem.map(QPointF((j + 0.5) * m_cell, (i + 0.5) * m_cell));
}

QPointF ShowroomBoardItem::billboardPoint(const QVariantMap &box, qreal fx, qreal fy) const
{
    // Chips carry only a size, which stands in for whichever of width and height is absent.
    const qreal size = box.value(u"size"_qs).toReal();
    const qreal w = box.contains(u"width"_qs) ? box.value(u"width"_qs).toReal() : size;
    const qreal h = box.contains(u"height"_qs) ? box.value(u"height"_qs).toReal() : size;
    QMatrix4x4 toItem = boardToItem();
    toItem.translate(float(box.value(u"x"_qs).toReal()), float(box.value(u"y"_qs).toReal()));
    // Pivots on the bottom centre, as standingTargets does for the tree and chips, so fractions
    // (0.5, 1) give the foot of the box.
    toItem *= billboardMatrix(w, h, false);
    return toItem.map(QPointF(fx * w, fy * h));
}

QVariantList ShowroomBoardItem::cells() const
{
    QVariantList list;
    for (const Cell &cell : m_cells)
        list.append(QVariantMap{{u"i"_qs, cell.i},
                                {u"j"_qs, cell.j},
                                {u"x"_qs, cell.j * m_cell},
                                {u"y"_qs, cell.i * m_cell},
                                {u"layerKey"_qs, cell.layerKey},
                                {u"slotIndex"_qs, cell.slotIndex},
                                {u"tree"_qs, cell.tree},
                                {u"unlocked"_qs, cell.unlocked},
                                {u"occupied"_qs, cell.planting.has_value()},
                                {u"selected"_qs, cell.selected}});
    return list;
}

QVariantList ShowroomBoardItem::plantBillboards() const
{
    QVariantList list;
    if (!hasTree())
        return list;
    for (const Cell &cell : m_cells) {
        if (cell.tree || !cell.planting)
            continue;
        // The box stands on its cell's lower edge and rises 0.7 cells above the upper one: with
        // 20-pixel cells in row 2, it runs from 26 to 60.
        QVariantMap box = boxMap(QRectF(cell.j * m_cell, (cell.i + 1) * m_cell - 1.7 * m_cell, m_cell, 1.7 * m_cell));
        box.insert(u"plantId"_qs, cell.planting->plantId);
        list.append(box);
    }
    return list;
}

QRectF ShowroomBoardItem::treeBox() const
{
    const double b = boardSide() / 2.0;
    const double w = ShowroomGridMap::treeWidth(m_snapshot.treeStage) * m_cell;
    const double h = ShowroomGridMap::treeHeight(m_snapshot.treeStage) * m_cell;
    // The foot is one cell below the board's centre, on the lower edge of the tree block, whatever
    // the tree's height.
    return {b - w / 2.0, b + m_cell - h, w, h};
}

QRectF ShowroomBoardItem::hintBox() const
{
    const double b = boardSide() / 2.0;
    return {b - m_cell, b - m_cell, 2 * m_cell, 2 * m_cell};
}

QVariantMap ShowroomBoardItem::treeBillboard() const
{
    if (!hasTree())
        return {};
    QVariantMap tree = boxMap(treeBox());
    tree.insert(u"stage"_qs, ShowroomGridMap::drawnStage(m_snapshot.treeStage));
    tree.insert(u"pictures"_qs, ShowroomGridMap::treePicturePaths(m_snapshot.treeStage, m_snapshot.treeType));
    tree.insert(u"trunkColor"_qs, QColor::fromRgba(ShowroomGridMap::trunkColour(m_snapshot.activeTrunkSkin)));
    return tree;
}

QVariantMap ShowroomBoardItem::emptyTreeHint() const
{
    return hasTree() ? QVariantMap() : boxMap(hintBox());
}

QList<ShowroomBoardItem::Chip> ShowroomBoardItem::chipList() const
{
    QList<Chip> list;
    if (!hasTree())
        return list;
    const double b = boardSide() / 2.0;
    const double cell = m_cell;
    if (const domain::ShowroomLayer *climber = layerOf(m_snapshot, u"climber"_qs); climber && climber->unlocked) {
        for (int k = 0; k < climber->defaultSlotCount; ++k) {
            const auto planting = m_snapshot.plantingAt(climber->layerKey, k);
            if (!planting)
                continue;
            // Even slots left of the centre line, odd ones right, each 0.6 cells higher.
            const double left = (k % 2 ? b + 0.5 * cell : b - 0.5 * cell) - 0.3 * cell;
            // Positions follow the slot number, so an empty slot leaves a gap. With 20-pixel cells
            // and b = 40, slot 0 is at (24, 10) and slot 1 at (44, −2); a negative top simply lies
            // above the board.
            const double top = b - (1.5 + 0.6 * k) * cell;
            list.append({QRectF(left, top, 0.6 * cell, 0.6 * cell), *planting, m_selectedLayerKey == u"climber"});
        }
    }
    if (const domain::ShowroomLayer *fungi = layerOf(m_snapshot, u"fungi"_qs); fungi && fungi->unlocked) {
        // Kept as a double so that k / m below is not an integer division.
        const double m = double(fungi->defaultSlotCount);
        for (int k = 0; k < fungi->defaultSlotCount; ++k) {
            const auto planting = m_snapshot.plantingAt(fungi->layerKey, k);
            if (!planting)
                continue;
            // A flattened half circle right of the centre, from the centre out and back.
            const double a = k / m * M_PI - M_PI / 2.0;
            // With four slots, slot 0 has the angle −90° and sits at b − 0.25 cells, while slot 2
            // has 0° and sits furthest right, at b + 0.85 cells. The angle never reaches 90°,
            // because k stays below m.
            const double left = b + 1.1 * cell * std::cos(a) - 0.25 * cell;
            const double top = b - 0.1 * cell + 0.2 * cell * std::abs(std::sin(a));
            list.append({QRectF(left, top, 0.5 * cell, 0.5 * cell), *planting, m_selectedLayerKey == u"fungi"});
        }
    }
    return list;
}

QVariantList ShowroomBoardItem::chips() const
{
    QVariantList list;
    for (const Chip &chip : chipList())
        list.append(QVariantMap{{u"x"_qs, chip.box.x()},
                                {u"y"_qs, chip.box.y()},
                                {u"size"_qs, chip.box.width()},
                                {u"plantId"_qs, chip.planting.plantId},
                                {u"selected"_qs, chip.selected},
                                {u"layerKey"_qs, chip.planting.layerKey},
                                {u"slotIndex"_qs, chip.planting.slotIndex}});
    return list;
}

QVariantMap ShowroomBoardItem::layerHint() const
{
    const domain::ShowroomLayer *layer = layerOf(m_snapshot, m_selectedLayerKey);
    if (!layer)
        return {};
    return {{u"iconEmoji"_qs, layer->iconEmoji},
            {u"text"_qs, layer->layerKey.toUpper() + u" · "_qs + QString::number(layer->defaultSlotCount)}};
}

std::optional<ShowroomBoardItem::Slot> ShowroomBoardItem::screenCellAt(const QPointF &point,
                                                                                     int *index) const
{
    QMatrix4x4 toItem = boardToItem();
    // The board is flat: its projection is a plane-to-plane one, inverted as such.
    bool invertible = false;
    // Leaving out depth turns the matrix into a 2D projective transform, whose inverse takes a
    // point on the screen straight back to the board plane.
    const QTransform toBoard = toItem.toTransform().inverted(&invertible);
    if (!invertible || m_cell <= 0)
        return std::nullopt;
    const QPointF local = toBoard.map(point);
    // Floor, not truncation: a point 0.3 cells outside the board would truncate to cell 0, while
    // floor gives −1 and is rejected below.
    const int i = int(std::floor(local.y() / m_cell));
    const int j = int(std::floor(local.x() / m_cell));
    if (i < 0 || j < 0 || i >= m_extent || j >= m_extent)
        return std::nullopt;
    // Written only on a hit; on a miss the caller's value is left as it was.
    if (index)
        *index = i * m_extent + j;
    const Cell &cell = m_cells.at(i * m_extent + j);
    return Slot{cell.layerKey, cell.slotIndex};
}

QVariantMap ShowroomBoardItem::cellAt(const QPointF &point) const
{
    const std::optional<Slot> slot = screenCellAt(point);
    if (!slot)
        return {};
    return {{u"layerKey"_qs, slot->layerKey}, {u"slotIndex"_qs, slot->slotIndex}};
}

QList<ShowroomBoardItem::Target> ShowroomBoardItem::standingTargets() const
{
    // In paint order; plant billboards let the pointer through to their cells.
    QList<Target> list;
    const Slot tree{u"tree"_qs, 0};
    if (!hasTree()) {
        // The hint lies about its centre, unlike the tree, and both answer a tap only, never a
        // long press.
        list.append({outline(hintBox(), true), tree, {}});
        return list;
    }
    list.append({outline(treeBox(), false), tree, {}});
    // Chips follow the tree in the list, so where they overlap it the backward search in targetAt
    // finds the chip first.
    for (const Chip &chip : chipList()) {
        const Slot slot{chip.planting.layerKey, int(chip.planting.slotIndex)};
        list.append({outline(chip.box, false), slot, slot});
    }
    return list;
}

std::optional<ShowroomBoardItem::Target> ShowroomBoardItem::targetAt(const QPointF &point) const
{
    // What stands on the board is drawn after the cells, so it answers first, the last drawn first.
    const QList<Target> standing = standingTargets();
    for (auto it = standing.crbegin(); it != standing.crend(); ++it)
        if (outlineContains(it->outline, point))
            return *it;
    int index = 0;
    const std::optional<Slot> slot = screenCellAt(point, &index);
    if (!slot)
        return std::nullopt;
    // A cell takes the pointer over its whole square, answering only what it offers.
    const Cell &cell = m_cells.at(index);
    // Even with neither answer set, the target is returned: a locked, empty cell still takes the
    // press and reports nothing. Its outline stays unset, as the cell was found by index.
    Target target;
    if (!cell.tree && cell.unlocked)
        target.tap = slot;
    // Being unlocked is not required here, so a planted cell of a locked layer answers a long
    // press but no tap.
    if (!cell.tree && cell.planting)
        target.longPress = slot;
    return target;
}

void ShowroomBoardItem::mousePressEvent(QMouseEvent *event)
{
    if (!targetAt(event->position())) {
        // An ignored press is offered to the items beneath, and this item does not get the moves
        // and release that follow it.
        event->ignore();
        return;
    }
    m_pressedAt = event->position();
    m_longPressed = false;
    m_holdTimer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
    event->accept();
}

void ShowroomBoardItem::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedAt && (event->position() - *m_pressedAt).manhattanLength() > QGuiApplication::styleHints()->startDragDistance()) {
        // Moving beyond the drag distance ends the gesture for good: coming back to the start
        // revives neither the tap nor the long press.
        m_holdTimer.stop();
        m_pressedAt.reset();
    }
}

void ShowroomBoardItem::mouseReleaseEvent(QMouseEvent *event)
{
    m_holdTimer.stop();
    // The press is cleared before any signal goes out, so a handler finds the item ready for the
    // next one.
    const std::optional<QPointF> pressedAt = std::exchange(m_pressedAt, std::nullopt);
    // A hold that ran its full time rules out the tap, even when the target had no long press to
    // report.
    if (!pressedAt || m_longPressed)
        return;
    event->accept();
    // The place of the press decides, not that of the release, and it is matched against the
    // layout as it is now.
    if (const std::optional<Target> target = targetAt(*pressedAt); target && target->tap)
        emit cellTapped(target->tap->layerKey, target->tap->slotIndex);
}

void ShowroomBoardItem::mouseUngrabEvent()
{
    // Another item may take over the pointer, such as a surrounding Flickable; no release follows
    // then, so the hold must end here.
    m_holdTimer.stop();
    m_pressedAt.reset();
}

void ShowroomBoardItem::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_holdTimer.timerId()) {
        QQuickItem::timerEvent(event);
        return;
    }
    // QBasicTimer repeats until stopped, and one hold may report only once.
    m_holdTimer.stop();
    if (!m_pressedAt)
        return;
    m_longPressed = true;
    if (const std::optional<Target> target = targetAt(*m_pressedAt); target && target->longPress)
        emit cellLongPressed(target->longPress->layerKey, target->longPress->slotIndex);
}

} // namespace hortana::presentation
