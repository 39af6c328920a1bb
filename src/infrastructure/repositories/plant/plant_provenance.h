// The field provenance of a catalogue upsert: the payload sent, the change
// entries against the stored row, and the merged "metadata" object.
#pragma once

#include "domain/plant/plant.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::infrastructure {

class PlantProvenance final
{
public:
    using Json = nlohmann::ordered_json;

    // The time in UTC with seconds and fractions dropped.
    [[nodiscard]] static QDateTime minuteStamp(const QDateTime &now);
    // The plant's map form as the cloud table takes it: no image keys, no
    // misspelled agroforestry duplicate, "date" the minute stamp. The
    // metadata is added by merge().
    [[nodiscard]] static Json payload(const domain::Plant &plant, const QDateTime &minuteStamp);
    // "user_filled-" and the user's id, "unknown_user" without one.
    [[nodiscard]] static QString userKey(const std::optional<QString> &userId);

    // Null on both sides, or null against the empty text, or numerically
    // equal, or the same text form.
    [[nodiscard]] static bool looseEquals(const Json &a, const Json &b);
    // The text of a value in a change entry: "∅" for null or an empty text form.
    [[nodiscard]] static QString fmtMeta(const Json &value);

    struct Merged
    {
        Json metadata;
        int diffSize = 0;
    };
    // The new metadata: the existing object's keys kept, the three filled-by
    // objects present, and under `userKey` this upsert's changes with
    // "last_update" when an existing row changed. Throws std::invalid_argument
    // when the existing metadata is not an object.
    [[nodiscard]] static Merged merge(const std::optional<Json> &existingRow, const Json &payload,
                                      const QString &userKey, const QDateTime &minuteStamp);
};

} // namespace hortana::infrastructure
