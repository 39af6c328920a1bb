// Catalogue plants, garden plants and gardens as QML and the routes carry them: their map
// forms as plain values.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"

#include <QVariant>

#include <optional>

namespace hortana::presentation {

[[nodiscard]] QVariantMap plantToVariant(const domain::Plant &plant);
// A value QML hands over as a script value (an object or array of a `var` property) as the
// plain map or list it holds; any other value as it is.
[[nodiscard]] QVariant plainVariant(const QVariant &value);
// None (and an error log) for a value that is not a readable plant map.
[[nodiscard]] std::optional<domain::Plant> plantFromVariant(const QVariant &value);
// The garden plant's map form with its id and its catalogue plant under "plant", as the
// routes and the season strips read it.
[[nodiscard]] QVariantMap gardenPlantToVariant(const domain::GardenPlant &gardenPlant);
// That form read back; none for a value without a readable plant or fields.
[[nodiscard]] std::optional<domain::GardenPlant> gardenPlantFromVariant(const QVariant &value);
// The route argument form of a garden: {"id", "name", "gardenType"}.
[[nodiscard]] QVariantMap gardenRouteMap(const domain::Garden &garden);

} // namespace hortana::presentation
