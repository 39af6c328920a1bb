// A review as the cloud gives it: a comments row with its plant_ratings row.
#include "infrastructure/models/review/review_model.h"

#include "domain/core/db_time.h"
#include "domain/garden/map_values.h"
#include "domain/records/record_readers.h"

namespace hortana::infrastructure {

using domain::Json;

ReviewModel ReviewModel::fromJson(const Json &map)
{
    domain::requireObject(map, "review");
    ReviewModel model;
    model.commentId = domain::requireInt(map, "comment_id");
    model.content = domain::requireText(map, "content");
    model.userId = domain::readOptText(map, "user_id");
    model.createdAt = domain::requireDateTime(map, "created_at");
    if (domain::presentValue(map, "updated_at"))
        model.updatedAt = domain::requireDateTime(map, "updated_at");
    model.imagePath = domain::readOptText(map, "image_path");
    model.plantId = domain::requireInt(map, "plant_id");
    model.ratingId = domain::requireInt(map, "rating_id");
    model.edibilityRating = domain::map_values::readOptReal(map, "edibility_rating");
    model.medicinalRating = domain::map_values::readOptReal(map, "medicinal_rating");
    model.otherUseRating = domain::map_values::readOptReal(map, "other_use_rating");
    return model;
}

ReviewModel ReviewModel::fromJoinedRow(const Json &row)
{
    domain::requireObject(row, "review");
    Json flat = row;
    const Json *rating = domain::presentValue(row, "plant_ratings");
    if (rating && rating->is_object()) {
        for (const char *key : {"plant_id", "rating_id", "edibility_rating", "medicinal_rating", "other_use_rating"})
            flat[key] = rating->value(key, Json());
    }
    return fromJson(flat);
}

Json ReviewModel::toJson() const
{
    using domain::toJson;
    using domain::map_values::realOrNull;
    return Json{
        {"comment_id", toJson(commentId)},
        {"content", toJson(content)},
        {"user_id", toJson(userId)},
        {"created_at", toJson(domain::DbTime::iso(createdAt))},
        {"updated_at", toJson(domain::DbTime::isoOrNull(updatedAt))},
        {"image_path", toJson(imagePath)},
        {"plant_id", toJson(plantId)},
        {"rating_id", toJson(ratingId)},
        {"edibility_rating", realOrNull(edibilityRating)},
        {"medicinal_rating", realOrNull(medicinalRating)},
        {"other_use_rating", realOrNull(otherUseRating)},
    };
}

domain::Review ReviewModel::toEntity() const
{
    return domain::Review{
        .commentId = commentId,
        .content = content,
        .userId = userId,
        .createdAt = createdAt,
        .imagePath = imagePath,
        .plantId = plantId,
        .ratingId = ratingId,
        .edibilityRating = edibilityRating,
        .medicinalRating = medicinalRating,
        .otherUseRating = otherUseRating,
    };
}

} // namespace hortana::infrastructure
