// The saved map view of a garden.
#include "presentation/garden_map/garden_map_state_storage.h"

#include "domain/core/logger.h"
#include "infrastructure/preferences/key_value_store.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace hortana::presentation {

using Json = nlohmann::ordered_json;

// Turns a garden's map view into JSON text and back, and keeps it in a key-value store under one
// key per garden id. Saving writes the text from encode; loading reads it under the same key and
// hands it to decode, which checks a member's type before reading it. No state is held between
// calls. load gives nullopt for a null store, a missing or empty entry and unreadable text alike,
// and of these it logs just the unreadable text.
QString GardenMapStateStorage::key(qint64 gardenId)
{
    return u"garden_map_state_"_qs + QString::number(gardenId);
}

QString GardenMapStateStorage::encode(const GardenMapState &state)
{
    Json object = Json::object();
    object["lat"] = state.center.latitude;
    object["lng"] = state.center.longitude;
    object["zoom"] = state.zoom;
    object["rotation"] = state.rotation;
    // An unset option leaves its member out, while a set but empty string is written as "" and
    // comes back as set.
    if (state.labelMode)
        object["labelMode"] = state.labelMode->toStdString();
    if (state.mapStyle)
        object["mapStyle"] = state.mapStyle->toStdString();
    return QString::fromStdString(object.dump());
}

std::optional<GardenMapState> GardenMapStateStorage::decode(const QString &text, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<GardenMapState> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The last argument turns exceptions off, so broken text gives a discarded value to test for
    // instead of a throw.
    const Json object = Json::parse(text.toStdString(), nullptr, false);
    if (object.is_discarded())
        return fail(u"not JSON"_qs);
    if (!object.is_object())
        return fail(u"not an object"_qs);
    for (const char *member : {"lat", "lng", "zoom"}) {
        // The object is const, and operator[] on a const object must not be asked for a missing
        // key, so contains has to come first.
        if (!object.contains(member) || !object[member].is_number())
            return fail(u"\"%1\" missing or not a number"_qs.arg(QLatin1String(member)));
    }
    GardenMapState state;
    state.center = {object["lat"].get<double>(), object["lng"].get<double>()};
    state.zoom = object["zoom"].get<double>();
    // A missing or null rotation keeps the default 0.0, but a value of another type rejects the
    // whole text.
    if (object.contains("rotation") && !object["rotation"].is_null()) {
        if (!object["rotation"].is_number())
            return fail(u"\"rotation\" not a number"_qs);
        state.rotation = object["rotation"].get<double>();
    }
    for (const char *member : {"labelMode", "mapStyle"}) {
        if (!object.contains(member) || object[member].is_null())
            continue;
        if (!object[member].is_string())
            return fail(u"\"%1\" not text"_qs.arg(QLatin1String(member)));
        (std::string_view(member) == "labelMode" ? state.labelMode : state.mapStyle) =
            QString::fromStdString(object[member].get<std::string>());
    }
    return state;
}

void GardenMapStateStorage::save(infrastructure::KeyValueStore *store, qint64 gardenId, const GardenMapState &state)
{
    if (!store) {
        domain::logger.error(u"GardenMapState save failed: "_qs, u"no preferences store"_qs);
        return;
    }
    if (!store->setString(key(gardenId), encode(state)))
        domain::logger.error(u"GardenMapState save failed: "_qs, u"the preferences could not be written"_qs);
}

std::optional<GardenMapState> GardenMapStateStorage::load(const infrastructure::KeyValueStore *store, qint64 gardenId)
{
    if (!store)
        return std::nullopt;
    const std::optional<QString> text = store->getString(key(gardenId));
    // An empty entry counts as nothing saved; passed on to decode it would be logged as an error.
    if (!text || text->isEmpty())
        return std::nullopt;
    QString error;
    std::optional<GardenMapState> state = decode(*text, &error);
    if (!state)
        domain::logger.error(u"GardenMapState load failed: "_qs, error);
    return state;
}

} // namespace hortana::presentation
