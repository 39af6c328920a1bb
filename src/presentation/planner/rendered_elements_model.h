// The placed elements as the canvas draws them, bottom to top, as a list model: a change of
// the plan or of the layers turns into the rows removed, inserted and changed, found by the
// elements' identity, so the renderer keeps the items of every element that stayed.
#pragma once

#include "presentation/planner/canvas_layers.h"
#include "presentation/planner/placed_element.h"

#include <QAbstractListModel>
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
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Makes the rows those of `elements` drawn under `layers`.
    void update(const QList<PlacedElementHandle> &elements, const planner::CanvasLayers &layers);

private:
    struct Row
    {
        PlacedElementHandle element;
        qsizetype planIndex = 0;
        double opacity = 1.0;
        QVariantMap description;
    };
    [[nodiscard]] static Row rowOf(const QList<PlacedElementHandle> &elements, const planner::RenderedElement &shown);

    QList<Row> m_rows;
};

} // namespace hortana::presentation
