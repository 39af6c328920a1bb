// The cloud "comments" row as a Comment: reading and writing its map.
#include "infrastructure/models/comment/comment_model.h"

#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/records/record_readers.h"

namespace hortana::infrastructure {

using domain::Json;

// Stops at the first value that breaks the contract, so the caller gets either a complete model or
// an exception.
CommentModel CommentModel::fromJson(const Json &map)
{
    domain::requireObject(map, "comment");
    CommentModel model;
    // The key is optional, so a map that has no id yet can be read too.
    model.commentId = domain::readOptInt(map, "comment_id");
    model.content = domain::requireText(map, "content");
    model.userId = domain::readOptText(map, "user_id");
    if (const std::optional<QString> name = domain::readOptText(map, "user_display_name")) {
        model.userDisplayName = *name;
    } else if (const Json *users = domain::presentValue(map, "users"); users && users->is_object()) {
        // A "users" value that is no object, such as a list, is not searched and leads to
        // "Unknown", as does a user without a nickname.
        model.userDisplayName = domain::readOptText(*users, "nickname").value_or(u"Unknown"_qs);
    } else {
        model.userDisplayName = u"Unknown"_qs;
    }
    model.createdAt = domain::requireDateTime(map, "created_at");
    // The presence test comes first because requireDateTime rejects a missing value. A comment
    // never updated stays empty here, but a present, malformed moment still throws.
    if (domain::presentValue(map, "updated_at"))
        model.updatedAt = domain::requireDateTime(map, "updated_at");
    model.imagePath = domain::readOptText(map, "image_path");
    model.objectType = domain::requireText(map, "object_type");
    model.objectId = domain::requireInt(map, "object_id");
    model.ratingId = domain::readOptInt(map, "rating_id");
    model.plantId = domain::readOptInt(map, "plant_id");
    return model;
}

CommentModel CommentModel::fromComment(const domain::Comment &comment)
{
    CommentModel model;
    // Assigns the Comment part in one step. CommentModel adds no fields of its own, so nothing is
    // left unset, and a field added to Comment is carried along.
    static_cast<domain::Comment &>(model) = comment;
    return model;
}

Json CommentModel::toJson() const
{
    using domain::toJson;
    // The using declaration is needed because this member hides the free functions of the same
    // name. The braces form an object only while every element is a pair starting with a text; one
    // of another shape would turn the whole value into an array.
    return Json{
        {"content", toJson(content)},
        {"user_id", toJson(userId)},
        {"created_at", toJson(domain::DbTime::iso(createdAt))},
        {"updated_at", toJson(domain::DbTime::isoOrNull(updatedAt))},
        {"image_path", toJson(imagePath)},
        {"object_type", toJson(objectType)},
        {"object_id", toJson(objectId)},
        {"rating_id", toJson(ratingId)},
        {"plant_id", toJson(plantId)},
    };
}

} // namespace hortana::infrastructure
