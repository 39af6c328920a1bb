// One user's ratings of one plant: row reading and writing.
#include "domain/community/plant_rating.h"

#include "domain/records/map_writer.h"
#include "domain/records/strict_map_reader.h"

namespace hortana::domain {

PlantRating PlantRating::fromJson(const nlohmann::ordered_json &map)
{
    using namespace strict_map;
    PlantRating rating{
        .userId = text(map, "user_id"),
        .plantId = integer(map, "plant_id"),
        .createdAt = dateTime(map, "created_at"),
        .edibilityRating = optionalReal(map, "edibility_rating"),
        .medicinalRating = optionalReal(map, "medicinal_rating"),
        .otherUseRating = optionalReal(map, "other_use_rating"),
        .commentId = optionalInteger(map, "comment_id"),
    };
    // Checked like the kept keys, though neither is kept.
    (void)dateTime(map, "updated_at");
    (void)optionalInteger(map, "rating_id");
    return rating;
}

nlohmann::ordered_json PlantRating::toJson() const
{
    using namespace map_writer;
    return Json{
        {"user_id", text(userId)},
        {"plant_id", plantId},
        {"edibility_rating", orNull(edibilityRating)},
        {"medicinal_rating", orNull(medicinalRating)},
        {"other_use_rating", orNull(otherUseRating)},
        {"comment_id", orNull(commentId)},
    };
}

} // namespace hortana::domain
