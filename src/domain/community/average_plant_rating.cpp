// A plant's average ratings: reading the stored tenths.
#include "domain/community/average_plant_rating.h"

#include "domain/garden/map_values.h"
#include "domain/records/record_readers.h"

namespace hortana::domain {

namespace {

std::optional<double> tenths(const nlohmann::ordered_json &map, const char *key)
{
    const std::optional<double> stored = map_values::readOptReal(map, key);
    if (!stored)
        return std::nullopt;
    return *stored / 10.0;
}

} // namespace

AveragePlantRating AveragePlantRating::fromJson(const nlohmann::ordered_json &map)
{
    return AveragePlantRating{
        .id = requireInt(map, "id"),
        .edibilityRating = tenths(map, "edibility_rating_user"),
        .medicinalRating = tenths(map, "medicine_rating_user"),
        .otherUseRating = tenths(map, "otheruse_rating_user"),
    };
}

} // namespace hortana::domain
