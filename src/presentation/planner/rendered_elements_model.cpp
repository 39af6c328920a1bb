// The canvas's rendered elements as a list model.
#include "presentation/planner/rendered_elements_model.h"

#include "presentation/planner/placed_element_ref.h"
#include "presentation/planner/plant_selection.h"
#include "services/planning/plant_type.h"

#include <algorithm>

namespace hortana::presentation {

namespace {

QVariantMap describe(const PlacedElementCanvas &element)
{
    QVariantMap map;
    if (const auto &plant = element.plant()) {
        map = planner::plantIconElement(*plant);
    } else if (const services::ToolElement *entry = element.element()) {
        map[u"hasPlant"_qs] = false;
        map[u"iconPath"_qs] = entry->iconPath;
        map[u"label"_qs] = entry->name;
        const auto *type = dynamic_cast<const services::PlantType *>(entry);
        map[u"category"_qs] = type ? type->category : QString();
    }
    return map;
}

// The edge of an element's picture, as ElementIcon lays it out: 50 px a metre for a plant
// with a diameter, else its species' half width at the canvas's scale, 40 px for a palette
// type. Worked out once per row, so a zoom step only multiplies.
RenderedElementsModel::PictureEdge pictureEdgeOf(const PlacedElementCanvas &element)
{
    if (const auto &plant = element.plant()) {
        if (const auto &diameter = plant->fields().diameter)
            return {*diameter * 50.0, 0.0};
        if (const double width = plant->plant().width().toDouble(); width > 0.0)
            return {0.0, width / 2.0};
    }
    return {40.0, 0.0};
}

// The area an element's item can cover: the picture, at least the label's 60 px wide, the
// label's two lines and the category box below the picture. Generous: too large only draws
// an unseen item.
QRectF footprint(QPointF position, RenderedElementsModel::PictureEdge picture, double pixelsPerMeter)
{
    const double edge = picture.metres > 0.0 ? picture.metres * pixelsPerMeter : picture.pixels;
    constexpr double margin = 16.0;
    return QRectF(position, QSizeF(std::max(edge, 60.0), edge + 64.0)).adjusted(-margin, -margin, margin, margin);
}

} // namespace

int RenderedElementsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RenderedElementsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case PlanIndexRole:
        return int(row.planIndex);
    case RefRole:
        return QVariant::fromValue(PlacedElementRef{row.element});
    case LayerOpacityRole:
        return row.opacity;
    case PositionRole:
        return row.element->position();
    case DescriptionRole:
        return row.description;
    case InViewRole:
        return row.inView;
    default:
        return {};
    }
}

QHash<int, QByteArray> RenderedElementsModel::roleNames() const
{
    return {{PlanIndexRole, "elementIndex"},
            {RefRole, "ref"},
            {LayerOpacityRole, "layerOpacity"},
            {PositionRole, "position"},
            {DescriptionRole, "description"},
            {InViewRole, "inView"}};
}

RenderedElementsModel::Row RenderedElementsModel::rowOf(const QList<PlacedElementHandle> &elements,
                                                        const planner::RenderedElement &shown) const
{
    const PlacedElementHandle &element = elements[shown.index];
    Row row{element, shown.index, shown.opacity, describe(*element), pictureEdgeOf(*element)};
    row.inView = reachesView(row);
    return row;
}

bool RenderedElementsModel::reachesView(const Row &row) const
{
    return m_visibleArea.isNull()
        || footprint(row.element->position(), row.picture, m_pixelsPerMeter).intersects(m_visibleArea);
}

bool RenderedElementsModel::staysShown(const Row &row) const
{
    if (reachesView(row))
        return true;
    // A shown element goes only once it is a whole view's width or height away: zooming
    // in and out by the buttons' steps, or panning to and fro, then changes no item at
    // the view's edges, each of which made the renderer rebuild the canvas's batches.
    if (!row.inView)
        return false;
    const QRectF kept = m_visibleArea.adjusted(-m_visibleArea.width(), -m_visibleArea.height(),
                                               m_visibleArea.width(), m_visibleArea.height());
    return footprint(row.element->position(), row.picture, m_pixelsPerMeter).intersects(kept);
}

void RenderedElementsModel::setVisibleArea(const QRectF &area, double pixelsPerMeter)
{
    if (area == m_visibleArea && pixelsPerMeter == m_pixelsPerMeter)
        return;
    m_visibleArea = area;
    m_pixelsPerMeter = pixelsPerMeter;
    // One change per run of rows that came into or left the view.
    qsizetype runStart = -1;
    for (qsizetype i = 0; i <= m_rows.size(); ++i) {
        bool changed = false;
        if (i < m_rows.size()) {
            const bool inView = staysShown(m_rows[i]);
            changed = inView != m_rows[i].inView;
            m_rows[i].inView = inView;
        }
        if (changed && runStart < 0)
            runStart = i;
        if (!changed && runStart >= 0) {
            emit dataChanged(index(int(runStart)), index(int(i - 1)), {InViewRole});
            runStart = -1;
        }
    }
}

void RenderedElementsModel::update(const QList<PlacedElementHandle> &elements, const planner::CanvasLayers &layers)
{
    const QList<planner::RenderedElement> order = planner::renderOrder(elements, layers);
    const auto same = [&](qsizetype row, qsizetype shown) {
        return m_rows[row].element == elements[order[shown].index];
    };
    // A drop, a move, an undo step or a layer switched on or off changes one run of rows
    // (a layer's elements are drawn together): what is the same at both ends stays.
    const qsizetype oldCount = m_rows.size();
    const qsizetype newCount = order.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && same(head, head))
        ++head;
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head && same(oldCount - 1 - tail, newCount - 1 - tail))
        ++tail;

    if (oldCount - tail > head) {
        beginRemoveRows({}, int(head), int(oldCount - tail - 1));
        m_rows.remove(head, oldCount - tail - head);
        endRemoveRows();
    }
    if (newCount - tail > head) {
        beginInsertRows({}, int(head), int(newCount - tail - 1));
        QList<Row> inserted;
        inserted.reserve(newCount - tail - head);
        for (qsizetype shown = head; shown < newCount - tail; ++shown)
            inserted.append(rowOf(elements, order[shown]));
        m_rows.insert(head, inserted.size(), Row{});
        std::move(inserted.begin(), inserted.end(), m_rows.begin() + head);
        endInsertRows();
    }
    // Rows that stayed may have another plan index (an element before them went) or
    // another layer opacity.
    for (qsizetype row = 0; row < newCount; ++row) {
        if (row >= head && row < newCount - tail)
            continue;
        Row &kept = m_rows[row];
        const planner::RenderedElement &shown = order[row];
        QList<int> roles;
        if (kept.planIndex != shown.index) {
            kept.planIndex = shown.index;
            roles.append(PlanIndexRole);
        }
        if (kept.opacity != shown.opacity) {
            kept.opacity = shown.opacity;
            roles.append(LayerOpacityRole);
        }
        if (!roles.isEmpty())
            emit dataChanged(index(int(row)), index(int(row)), roles);
    }
}

} // namespace hortana::presentation
