// Change entries and the metadata merge of a catalogue upsert.
#include "infrastructure/repositories/plant/plant_provenance.h"

#include "domain/core/db_time.h"
#include "domain/core/map_reader.h"
#include "infrastructure/models/plant/plant_model.h"

#include <stdexcept>

namespace hortana::infrastructure {

using Json = PlantProvenance::Json;

namespace {

// A JSON number, or a text that parses as one once trimmed, so that looseEquals can match " 5 "
// with 5.0. Null and other texts give nothing, which sends the comparison on to the text forms.
std::optional<double> numberOf(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_null())
        return std::nullopt;
    bool ok = false;
    const double parsed = domain::jsonValueText(value).trimmed().toDouble(&ok);
    return ok ? std::optional(parsed) : std::nullopt;
}

} // namespace

QDateTime PlantProvenance::minuteStamp(const QDateTime &now)
{
    const QDateTime utc = now.toUTC();
    // 14:37:52.845 UTC becomes 14:37:00.000, because the two-argument QTime leaves seconds and
    // milliseconds at zero.
    return QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute()), Qt::UTC);
}

Json PlantProvenance::payload(const domain::Plant &plant, const QDateTime &minuteStamp)
{
    Json map = PlantModel::fromDomain(plant).toMap();
    // The cloud table has only the correct spelling; an unknown column fails the write.
    map.erase("agrofrestry_services");
    map.erase("metadata");
    map["date"] = domain::DbTime::iso(minuteStamp).toStdString();
    return map;
}

QString PlantProvenance::userKey(const std::optional<QString> &userId)
{
    return u"user_filled-"_qs + (userId && !userId->isEmpty() ? *userId : u"unknown_user"_qs);
}

bool PlantProvenance::looseEquals(const Json &a, const Json &b)
{
    if (a.is_null() && b.is_null())
        return true;
    // Only the empty text counts as null here: null against 0, false or an empty array is a
    // change.
    if (a.is_null() || b.is_null()) {
        const Json &other = a.is_null() ? b : a;
        return other.is_string() && other.get_ref<const std::string &>().empty();
    }
    const auto x = numberOf(a);
    const auto y = numberOf(b);
    if (x && y)
        return *x == *y;
    return domain::jsonValueText(a) == domain::jsonValueText(b);
}

QString PlantProvenance::fmtMeta(const Json &value)
{
    if (value.is_null())
        return u"∅"_qs;
    const QString text = domain::jsonValueText(value);
    return text.isEmpty() ? u"∅"_qs : text;
}

PlantProvenance::Merged PlantProvenance::merge(const std::optional<Json> &existingRow, const Json &payload,
                                               const QString &userKey, const QDateTime &minuteStamp)
{
    Json existing = Json::object();
    if (existingRow && existingRow->is_object()) {
        const auto found = existingRow->find("metadata");
        if (found != existingRow->end() && !found->is_null()) {
            if (!found->is_object())
                throw std::invalid_argument("the stored metadata is not an object");
            existing = *found;
        }
    }
    Json diff = Json::object();
    // Without a stored row the diff stays empty, so a first insert gets no entry under the user's
    // key and a diffSize of 0.
    if (existingRow && existingRow->is_object()) {
        for (const auto &[key, value] : payload.items()) {
            // payload() sets "date" anew on each call, so comparing it would report a change for
            // an otherwise untouched plant.
            if (key == "id" || key == "date" || key == "metadata")
                continue;
            const auto old = existingRow->find(key);
            // A column the stored row lacks is compared as null: sending null or "" for it is no
            // change, sending "A" is recorded as "∅ → A".
            const Json before = old == existingRow->end() ? Json() : *old;
            if (!looseEquals(before, value))
                diff[key] = (fmtMeta(before) + u" → "_qs + fmtMeta(value)).toStdString();
        }
    }
    Merged merged;
    merged.metadata = existing;
    for (const char *key : {"ai_filled", "default_filled", "existing_filled"}) {
        const auto found = existing.find(key);
        // Anything but an object under these keys, a text for instance, is replaced by an empty
        // object.
        merged.metadata[key] = found != existing.end() && found->is_object() ? *found : Json::object();
    }
    // Counted before "last_update" goes in, so the number covers changed fields only.
    merged.diffSize = int(diff.size());
    if (!diff.empty()) {
        diff["last_update"] = domain::DbTime::iso(minuteStamp).toStdString();
        // Replaces this user's earlier entry as a whole; entries under other users' keys stay.
        // With an empty diff the earlier entry is kept.
        merged.metadata[userKey.toStdString()] = diff;
    }
    return merged;
}

} // namespace hortana::infrastructure
