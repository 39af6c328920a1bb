// The placed elements as the canvas draws them, bottom to top, as a list model: a change of
// the plan or of the layers turns into the rows removed, inserted and changed, found by the
// elements' identity, so the renderer keeps the items of every element that stayed. Each row
// also says whether the element reaches into the view: the renderer hides the others, so a
// zoom or pan over a large plan draws only what can be seen and what is near it.
#pragma once

#include "presentation/planner/canvas_layers.h"
#include "presentation/planner/placed_element.h"

#include <QAbstractListModel>
#include <QRectF>
#include <QVariantMap>

namespace hortana::presentation {

class RenderedElementsModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        // The element's index in the plan.
        PlanIndexRole = Qt::UserRole + 1,
        // A PlacedElementRef: what a drag of the element carries.
        RefRole,
        LayerOpacityRole,
        // Top-left corner in canvas pixels.
        PositionRole,
        // {hasPlant, iconPath, label, category, diameter, speciesWidth}, as ElementIcon reads it.
        DescriptionRole,
        // Whether the element is drawn: its footprint meets the visible area, or it was drawn
        // and is still within a view's size of that area.
        InViewRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Makes the rows those of `elements` drawn under `layers`.
    void update(const QList<PlacedElementHandle> &elements, const planner::CanvasLayers &layers);
    // The part of the canvas the view shows, in canvas pixels; a null rectangle (a view not
    // yet laid out) shows every element. The plants' sizes follow the canvas's scale.
    void setVisibleArea(const QRectF &area, double pixelsPerMeter);

    // The edge of an element's picture: `metres` at the canvas's scale when above 0, else
    // `pixels`.
    struct PictureEdge
    {
        double pixels = 40.0;
        double metres = 0.0;
    };

private:
    struct Row
    {
        PlacedElementHandle element;
        qsizetype planIndex = 0;
        double opacity = 1.0;
        QVariantMap description;
        PictureEdge picture;
        bool inView = true;
    };
    [[nodiscard]] Row rowOf(const QList<PlacedElementHandle> &elements, const planner::RenderedElement &shown) const;
    [[nodiscard]] bool reachesView(const Row &row) const;
    // Whether a row stays shown at the current visible area.
    [[nodiscard]] bool staysShown(const Row &row) const;

    QList<Row> m_rows;
    QRectF m_visibleArea;
    double m_pixelsPerMeter = 1.0;
};

} // namespace hortana::presentation
