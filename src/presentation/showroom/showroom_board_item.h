// The showroom drawn as a small square bed seen at a slant: the geometry of the board
// (the shown window of cells, the cell size, the tilt with its perspective), what
// QML draws on it (cells, plant and tree billboards, climber and fungi chips), and the
// pointer: a tap or long press is matched against the projected outlines of what is
// drawn, the last drawn first, and reported as a layer key and slot.
#pragma once

#include "domain/showroom/showroom_snapshot.h"
#include "presentation/showroom/showroom_model.h"

#include <QBasicTimer>
#include <QMatrix4x4>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantList>

#include <array>
#include <optional>

namespace hortana::presentation {

class ShowroomBoardItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::ShowroomModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int quarterTurns READ quarterTurns NOTIFY layoutChanged)
    Q_PROPERTY(int extent READ extent NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellSize READ cellSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal boardSide READ boardSide NOTIFY layoutChanged)
    Q_PROPERTY(QPointF boardOrigin READ boardOrigin NOTIFY layoutChanged)
    // The tilt with its perspective, about the board's centre, for the board's item.
    Q_PROPERTY(QMatrix4x4 boardMatrix READ boardMatrix NOTIFY layoutChanged)
    Q_PROPERTY(bool hasTree READ hasTree NOTIFY layoutChanged)
    // Each {i, j, x, y, layerKey, slotIndex, tree, unlocked, occupied, selected}, row by row.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY layoutChanged)
    // Each {x, y, width, height, plantId}, row by row; none while no tree type is set.
    Q_PROPERTY(QVariantList plantBillboards READ plantBillboards NOTIFY layoutChanged)
    // {x, y, width, height, stage, pictures, trunkColor}; empty while no tree type is set.
    Q_PROPERTY(QVariantMap treeBillboard READ treeBillboard NOTIFY layoutChanged)
    // {x, y, width, height} over the tree block, or empty once a tree type is set.
    Q_PROPERTY(QVariantMap emptyTreeHint READ emptyTreeHint NOTIFY layoutChanged)
    // Each {x, y, size, plantId, selected, layerKey, slotIndex}: climbers, then fungi.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY layoutChanged)
    // {iconEmoji, text} of the selected layer, or empty.
    Q_PROPERTY(QVariantMap layerHint READ layerHint NOTIFY layoutChanged)
    Q_PROPERTY(qreal gridIntensity READ gridIntensity NOTIFY layoutChanged)

public:
    static constexpr double boardTilt = -0.85;
    static constexpr double billboardTilt = 0.85;
    static constexpr double perspective = 0.0024;

    explicit ShowroomBoardItem(QQuickItem *parent = nullptr);

    [[nodiscard]] ShowroomModel *model() const { return m_model; }
    void setModel(ShowroomModel *model);
    // What the board draws, without a model (a scene of its own).
    void show(const domain::ShowroomSnapshot &snapshot, const QString &selectedLayerKey);

    [[nodiscard]] int quarterTurns() const { return m_quarterTurns; }
    [[nodiscard]] int extent() const { return m_extent; }
    [[nodiscard]] qreal cellSize() const { return m_cell; }
    [[nodiscard]] qreal boardSide() const { return m_extent * m_cell; }
    [[nodiscard]] QPointF boardOrigin() const;
    [[nodiscard]] QMatrix4x4 boardMatrix() const;
    [[nodiscard]] bool hasTree() const { return m_snapshot.treeType.has_value(); }
    [[nodiscard]] QVariantList cells() const;
    [[nodiscard]] QVariantList plantBillboards() const;
    [[nodiscard]] QVariantMap treeBillboard() const;
    [[nodiscard]] QVariantMap emptyTreeHint() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QVariantMap layerHint() const;
    [[nodiscard]] qreal gridIntensity() const { return hasTree() ? 1.0 : 0.18; }

    // The counter-tilt that stands a billboard of that size up, about its bottom centre or
    // about its centre.
    Q_INVOKABLE static QMatrix4x4 billboardMatrix(qreal width, qreal height, bool aboutCentre = false);
    // Where the centre of screen cell (i, j) is drawn, in this item's coordinates.
    Q_INVOKABLE QPointF cellCentre(int i, int j) const;
    // Where the point at the fractions (fx, fy) of a standing box ({x, y, width, height} or
    // {x, y, size}, as treeBillboard and chips give them) is drawn, in this item's coordinates.
    // The cell of the board under a point of this item, as {layerKey, slotIndex}, or empty.
    Q_INVOKABLE QVariantMap cellAt(const QPointF &point) const;
    Q_INVOKABLE QPointF billboardPoint(const QVariantMap &box, qreal fx, qreal fy) const;
    Q_INVOKABLE void rotate();

signals:
    void modelChanged();
    void layoutChanged();
    void cellTapped(const QString &layerKey, int slotIndex);
    void cellLongPressed(const QString &layerKey, int slotIndex);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void timerEvent(QTimerEvent *event) override;

private:
    struct Slot
    {
        QString layerKey;
        int slotIndex = 0;
    };
    // One drawn thing that takes the pointer: its outline as drawn and what it answers.
    struct Target
    {
        std::array<QPointF, 4> outline;
        std::optional<Slot> tap;
        std::optional<Slot> longPress;
    };
    struct Cell
    {
        int i = 0;
        int j = 0;
        QString layerKey;
        int slotIndex = 0;
        bool tree = false;
        bool unlocked = false;
        std::optional<domain::ShowroomPlanting> planting;
        bool selected = false;
    };
    struct Chip
    {
        QRectF box;
        domain::ShowroomPlanting planting;
        bool selected = false;
    };

    void readModel();
    void rebuild();
    [[nodiscard]] QList<Chip> chipList() const;
    [[nodiscard]] QRectF treeBox() const;
    [[nodiscard]] QRectF hintBox() const;
    // From the board's own coordinates to this item's.
    [[nodiscard]] QMatrix4x4 boardToItem() const;
    // Board-local box to this item's coordinates, through the board's tilt and, for a
    // billboard, its counter-tilt.
    [[nodiscard]] std::array<QPointF, 4> outline(const QRectF &box, std::optional<bool> billboardAboutCentre) const;
    [[nodiscard]] QList<Target> standingTargets() const;
    // The screen cell under a point of this item, through the inverse of the board's projection.
    [[nodiscard]] std::optional<Slot> screenCellAt(const QPointF &point, int *index = nullptr) const;
    [[nodiscard]] std::optional<Target> targetAt(const QPointF &point) const;

    QPointer<ShowroomModel> m_model;
    domain::ShowroomSnapshot m_snapshot = domain::ShowroomSnapshot::empty();
    QString m_selectedLayerKey = u"tree"_qs;
    int m_quarterTurns = 0;
    int m_extent = 2;
    qreal m_cell = 18;
    QList<Cell> m_cells;

    std::optional<QPointF> m_pressedAt;
    bool m_longPressed = false;
    QBasicTimer m_holdTimer;
};

} // namespace hortana::presentation
