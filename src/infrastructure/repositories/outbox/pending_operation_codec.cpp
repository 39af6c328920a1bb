// The eleven operation types as stored and their merge keys.
#include "infrastructure/repositories/outbox/pending_operation_codec.h"

#include "infrastructure/models/note/note_model.h"
#include "infrastructure/repositories/outbox/group_operations.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/map_reader.h"

namespace hortana::infrastructure {

using domain::Json;

namespace {

// Reads an integer that the operation cannot do without. An absent value and one that is not an
// integer give different MapReadError texts, so a broken entry shows which of the two it was.
qint64 requiredInt(const Json &payload, std::string_view key)
{
    const Json *value = domain::presentValue(payload, key);
    if (!value)
        throw domain::MapReadError(std::string(key), "missing");
    const auto number = domain::jsonInt64(*value);
    if (!number)
        throw domain::MapReadError(std::string(key), "not an integer");
    return *number;
}

// Accepts only a JSON string. A number such as 5 is reported as "not a text" and is not converted.
// An empty string passes, since just the presence and the type are checked.
QString requiredText(const Json &payload, std::string_view key)
{
    const Json *value = domain::presentValue(payload, key);
    if (!value || !value->is_string())
        throw domain::MapReadError(std::string(key), value ? "not a text" : "missing");
    return domain::toQString(*value);
}

// Absence is allowed here but a wrong type is not: a missing subtitle gives no value, while a
// subtitle of 5 throws.
std::optional<QString> optionalText(const Json &payload, std::string_view key)
{
    const Json *value = domain::presentValue(payload, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw domain::MapReadError(std::string(key), "not a text");
    return domain::toQString(*value);
}

} // namespace

// Rebuilds an operation from the name that type() gave and the map that toMap() gave. Each branch
// must ask for the same keys that toMap() of that class writes. The helpers throw before an object
// is made, so the caller gets a complete operation or an exception.
std::shared_ptr<const PendingOperation> PendingOperationCodec::fromMap(const QString &type, const Json &payload)
{
    // Checked before the branches, since they look up fields by key and need a JSON object.
    domain::requireObject(payload, "pending operation payload");
    if (type == u"createGarden")
        return std::make_shared<PendingCreateGardenOperation>(gardenFromPayload(payload));
    if (type == u"updateGarden")
        return std::make_shared<PendingUpdateGardenOperation>(gardenFromPayload(payload));
    // toMap() leaves out an empty clientKey, so an absent one is read back as an empty QString and
    // not treated as an error.
    if (type == u"addGardenPlant")
        return std::make_shared<PendingAddGardenPlantOperation>(gardenPlantFromPayload(payload),
                                                                optionalText(payload, "clientKey").value_or(QString()));
    if (type == u"editGardenPlant")
        return std::make_shared<PendingEditGardenPlantOperation>(requiredInt(payload, "gardenPlantId"));
    if (type == u"removeGarden")
        return std::make_shared<PendingRemoveGardenOperation>(requiredInt(payload, "gardenId"));
    if (type == u"removeGardenPlant")
        return std::make_shared<PendingRemoveGardenPlantOperation>(requiredInt(payload, "gardenPlantId"));
    if (type == u"updateHighscore") {
        const QString earned = requiredText(payload, "earnedAt");
        // The text must be present and also parse as a date-time. Otherwise the entry counts as
        // unreadable instead of getting a made-up time.
        const auto earnedAt = domain::parseIsoDateTime(earned);
        if (!earnedAt)
            throw domain::MapReadError("earnedAt", "not an ISO-8601 date-time");
        return std::make_shared<PendingUpdateHighscoreOperation>(requiredInt(payload, "points"),
                                                                 optionalText(payload, "gameType"), *earnedAt);
    }
    if (type == u"addNote")
        return std::make_shared<PendingAddNoteOperation>(noteFromPayload(payload));
    if (type == u"updateNote")
        return std::make_shared<PendingUpdateNoteOperation>(noteFromPayload(payload));
    if (type == u"deleteNote")
        return std::make_shared<PendingDeleteNoteOperation>(requiredText(payload, "noteId"));
    if (type == u"addNotePhoto") {
        // Filled by position in the order of the struct: photoId, noteId, userId, localFilePath,
        // subtitle, recommendedFilePath.
        PendingAddNotePhotoOperation::Fields fields{
            requiredText(payload, "photoId"),       requiredText(payload, "noteId"),
            requiredText(payload, "userId"),        requiredText(payload, "localFilePath"),
            optionalText(payload, "subtitle"),      optionalText(payload, "recommendedFilePath"),
        };
        return std::make_shared<PendingAddNotePhotoOperation>(std::move(fields));
    }
    if (type == u"addGroup")
        return std::make_shared<PendingAddGroupOperation>(requiredInt(payload, "groupId"));
    // Both link types store the same two ids, so they are read together. Only the add goes on to
    // read orderIndex; a removal without that field is valid.
    if (type == u"addPlantToGroup" || type == u"removePlantFromGroup") {
        const qint64 gardenPlantId = requiredInt(payload, "gardenPlantId");
        const qint64 groupId = requiredInt(payload, "groupId");
        if (type == u"removePlantFromGroup")
            return std::make_shared<PendingRemovePlantFromGroupOperation>(gardenPlantId, groupId);
        return std::make_shared<PendingAddPlantToGroupOperation>(gardenPlantId, groupId,
                                                                 requiredInt(payload, "orderIndex"));
    }
    if (type == u"removeGroup")
        return std::make_shared<PendingRemoveGroupOperation>(requiredInt(payload, "groupId"));
    // Reached when no branch knows the name. A new operation type needs a branch above, or its
    // stored entries end here.
    throw UnknownPendingOpType(type);
}

// Gives operations that may replace each other the same text, and nullopt to those that must stay
// separate. The type name comes first, so updateGarden and removeGarden for garden 7 give
// "updateGarden:7" and "removeGarden:7" and do not merge.
std::optional<QString> PendingOperationCodec::dedupKey(const PendingOperation &operation)
{
    const QString type = operation.type();
    const QString prefix = type + QLatin1Char(':');
    if (const auto *op = dynamic_cast<const PendingDeleteNoteOperation *>(&operation))
        return prefix + op->noteId();
    if (const auto *op = dynamic_cast<const PendingUpdateNoteOperation *>(&operation))
        return prefix + op->note().id;
    // A missing game type counts as an empty one. Points and earnedAt are left out of the key,
    // otherwise two scores for one game would never meet.
    if (const auto *op = dynamic_cast<const PendingUpdateHighscoreOperation *>(&operation))
        return prefix + op->gameType().value_or(QString());
    if (const auto *op = dynamic_cast<const PendingRemoveGardenPlantOperation *>(&operation))
        return prefix + QString::number(op->gardenPlantId());
    if (const auto *op = dynamic_cast<const PendingRemoveGardenOperation *>(&operation))
        return prefix + QString::number(op->gardenId());
    if (const auto *op = dynamic_cast<const PendingEditGardenPlantOperation *>(&operation))
        return prefix + QString::number(op->gardenPlantId());
    // The id is optional. Without it every such garden would share the bare prefix as its key and
    // unrelated updates would merge, so no key is given.
    if (const auto *op = dynamic_cast<const PendingUpdateGardenOperation *>(&operation))
        return op->garden().id() ? std::optional(prefix + QString::number(*op->garden().id())) : std::nullopt;
    // One test on the common link class serves the link operations, and type() in the prefix keeps
    // them apart. The colon between the ids matters: plant 1 in group 23 gives "1:23" and plant 12
    // in group 3 gives "12:3".
    if (const auto *op = dynamic_cast<const PendingGroupLinkOperation *>(&operation))
        return prefix + QString::number(op->gardenPlantId()) + QLatin1Char(':') + QString::number(op->groupId());
    if (const auto *op = dynamic_cast<const PendingRemoveGroupOperation *>(&operation))
        return prefix + QString::number(op->groupId());
    // Creations of gardens, plants, notes and photos end here, because each one stands for a new
    // item and none may replace another.
    return std::nullopt;
}

} // namespace hortana::infrastructure
