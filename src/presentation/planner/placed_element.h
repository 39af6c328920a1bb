// The elements placed on the two planners: on the canvas a palette entry or a garden plant
// at a canvas position, on the map a marker at a geographic position.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/geo/geo_point.h"
#include "services/planning/tool_element.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace hortana::presentation {

class PlacedElementCanvas;
// Placed elements are found by identity, never by value: a plan may hold two elements
// for one garden plant at one place, and each moves on its own.
using PlacedElementHandle = std::shared_ptr<const PlacedElementCanvas>;

class PlacedElementCanvas final
{
public:
    // Exactly one of `element` and `plant` is set (a GardenPlantWithPlant is a GardenPlant).
    PlacedElementCanvas(const services::ToolElement *element, std::shared_ptr<const domain::GardenPlant> plant,
                        QPointF position)
        : m_element(element), m_plant(std::move(plant)), m_position(position)
    {
    }

    [[nodiscard]] static PlacedElementHandle ofElement(const services::ToolElement &element, QPointF position)
    {
        return std::make_shared<const PlacedElementCanvas>(&element, nullptr, position);
    }
    [[nodiscard]] static PlacedElementHandle ofPlant(std::shared_ptr<const domain::GardenPlant> plant, QPointF position)
    {
        return std::make_shared<const PlacedElementCanvas>(nullptr, std::move(plant), position);
    }

    // The palette entry the element stands for; none for a garden plant.
    [[nodiscard]] const services::ToolElement *element() const { return m_element; }
    [[nodiscard]] const std::shared_ptr<const domain::GardenPlant> &plant() const { return m_plant; }
    // Top-left corner of the element's icon, in canvas pixels.
    [[nodiscard]] QPointF position() const { return m_position; }

    // A new record of the same entry or plant (shared, not copied) at the same place.
    [[nodiscard]] PlacedElementHandle copy() const { return std::make_shared<const PlacedElementCanvas>(*this); }
    [[nodiscard]] PlacedElementHandle movedTo(QPointF position) const
    {
        return std::make_shared<const PlacedElementCanvas>(m_element, m_plant, position);
    }

private:
    const services::ToolElement *m_element = nullptr;
    std::shared_ptr<const domain::GardenPlant> m_plant;
    QPointF m_position;
};

// Replaces the very element `moved` (by identity) with a copy at `position`; false when
// the list no longer holds it.
inline bool moveElement(QList<PlacedElementHandle> &elements, const PlacedElementHandle &moved, QPointF position)
{
    for (PlacedElementHandle &element : elements) {
        if (element == moved) {
            element = moved->movedTo(position);
            return true;
        }
    }
    return false;
}

// A marker of the on-map planner. Only `id` is ever compared; the plant id and the label
// ride along with every copy.
struct PlacedElementGeo final
{
    QString id;
    std::optional<qint64> plantId;
    QString label;
    domain::GeoPoint position;
    // The QML component the map shows at the position.
    QUrl marker;

    [[nodiscard]] PlacedElementGeo copyWith(std::optional<domain::GeoPoint> newPosition = std::nullopt) const
    {
        PlacedElementGeo copy = *this;
        if (newPosition)
            copy.position = *newPosition;
        return copy;
    }
};

} // namespace hortana::presentation
