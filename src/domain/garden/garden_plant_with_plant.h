// A garden plant read from a cloud map together with its catalogue plant, keeping the
// age computed when it was read; and a garden plant with its position in a group.
#pragma once

#include "domain/garden/garden_plant.h"

namespace hortana::domain {

// Holds no data beyond GardenPlant, so it may be stored in a list of garden plants.
class GardenPlantWithPlant final : public GardenPlant
{
public:
    GardenPlantWithPlant(Fields fields, std::optional<qint64> storedAge) : GardenPlant(std::move(fields), storedAge) {}

    // Reads a cloud map. Where two keys name one field ("germyear" / "germ_year",
    // "nickname" / "variant", "created_at" / "added_on", "last_edit" / "last_edit_on",
    // "hedge" / "is_hedge") the first wins when it holds a value. Without `plant` the
    // placeholder plant is taken. Throws MapReadError on a missing "garden_id", a value
    // of the wrong kind, a layer text naming no layer or a "geo_data" text that is not
    // a JSON object.
    [[nodiscard]] static GardenPlantWithPlant fromMap(const Json &map, const std::optional<Plant> &plant = std::nullopt);

    // A date-time from any value's text form; none when it does not parse.
    [[nodiscard]] static std::optional<QDateTime> tryParseDate(const Json *value);
};

struct GardenPlantWithOrder final
{
    GardenPlant gardenPlant;
    // Position in the group, ascending.
    qint64 orderIndex = 0;

    bool operator==(const GardenPlantWithOrder &) const = default;
};

[[nodiscard]] inline size_t qHash(const GardenPlantWithOrder &value, size_t seed = 0)
{
    return qHash(value.gardenPlant, seed) ^ ::qHash(value.orderIndex, seed);
}

} // namespace hortana::domain
