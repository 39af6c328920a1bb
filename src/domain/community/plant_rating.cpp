// One user's ratings of one plant: row reading and writing.
#include "domain/community/plant_rating.h"

#include "domain/garden/map_values.h"
#include "domain/records/record_readers.h"

namespace hortana::domain {

PlantRating PlantRating::fromJson(const nlohmann::ordered_json &map)
{
    PlantRating rating{
        .userId = requireText(map, "user_id"),
        .plantId = requireInt(map, "plant_id"),
        .createdAt = requireDateTime(map, "created_at"),
        .edibilityRating = map_values::readOptReal(map, "edibility_rating"),
        .medicinalRating = map_values::readOptReal(map, "medicinal_rating"),
        .otherUseRating = map_values::readOptReal(map, "other_use_rating"),
        .commentId = readOptInt(map, "comment_id"),
        // Absent from a back end that kept one record for both.
        .review = map.contains("review") && map.at("review").is_boolean() && map.at("review").get<bool>(),
    };
    // Checked like the kept keys, though neither is kept.
    (void)requireDateTime(map, "updated_at");
    (void)readOptInt(map, "rating_id");
    return rating;
}

nlohmann::ordered_json PlantRating::toJson() const
{
    using domain::toJson;
    return Json{
        {"user_id", toJson(userId)},
        {"plant_id", toJson(plantId)},
        {"edibility_rating", map_values::realOrNull(edibilityRating)},
        {"medicinal_rating", map_values::realOrNull(medicinalRating)},
        {"other_use_rating", map_values::realOrNull(otherUseRating)},
        {"comment_id", toJson(commentId)},
    };
}

} // namespace hortana::domain
