// The stored layer visibility of a garden's map.
#include "presentation/garden_map/layer_visibility_storage.h"

#include "domain/core/logger.h"
#include "infrastructure/preferences/key_value_store.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace hortana::presentation {

using Json = nlohmann::ordered_json;

// Decides whether a key counts as shown, and carries the flags of a garden between maps and JSON
// text in a key-value store. Each garden has two separate records, one for layer visibility and
// one for the open groups. Reading does not throw on text that is not JSON: it logs and gives an
// empty result or leaves the caller's map alone. A missing key counts as shown here unless it is
// plantPolygonsOuter, so an empty map still hides that one.
bool LayerVisibilityKeys::notHidden(const LayerVisibilityMap &map, qint64 key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return key != plantPolygonsOuter;
    return *it;
}

// Differs from notHidden() for missing keys: with an empty map, plantMarkers is not hidden, yet
// not explicitly shown either.
bool LayerVisibilityKeys::explicitlyShown(const LayerVisibilityMap &map, qint64 key)
{
    return map.value(key, false);
}

// Overwrites entries already present for these keys, so stored values have to be laid over the map
// afterwards.
void LayerVisibilityKeys::setFixedDefaults(LayerVisibilityMap &map)
{
    map[plantMarkers] = true;
    map[plantPolygons] = true;
    map[dronePhotos] = true;
    map[plantPolygonsOuter] = false;
    map[gardenBorder] = true;
}

QString LayerVisibilityStorage::key(qint64 gardenId)
{
    return u"layer_visibility_"_qs + QString::number(gardenId);
}

// JSON names must be strings, so the keys are written as decimal text, in ascending numeric order:
// {"-1001":true,"12":false}.
QString LayerVisibilityStorage::encode(const LayerVisibilityMap &map)
{
    Json object = Json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object[std::to_string(it.key())] = it.value();
    return QString::fromStdString(object.dump());
}

LayerVisibilityMap LayerVisibilityStorage::decode(const QString &text)
{
    // The last argument turns exceptions off; broken text gives a discarded value instead.
    const Json object = Json::parse(text.toStdString(), nullptr, false);
    if (object.is_discarded()) {
        domain::logger.error(u"Failed to load layer visibility state"_qs, u"the stored text is not JSON"_qs);
        return {};
    }
    LayerVisibilityMap map;
    if (!object.is_object())
        return map;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string &name = it.key();
        qint64 key = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), key);
        // The whole name has to be a number that fits: "12abc" stops at the "a" and is skipped, as
        // are an empty name and one beyond 64 bits.
        if (ec != std::errc() || end != name.data() + name.size())
            continue;
        // The type is tested first because get<bool>() throws on other types; 1 or "true" thus
        // reads as false.
        map[key] = it.value().is_boolean() && it.value().get<bool>();
    }
    return map;
}

LayerVisibilityMap LayerVisibilityStorage::load(const infrastructure::KeyValueStore *store, qint64 gardenId)
{
    if (!store)
        return {};
    const std::optional<QString> text = store->getString(key(gardenId));
    return text ? decode(*text) : LayerVisibilityMap{};
}

// Callers get no result: a missing store and a failed write show up only in the log.
void LayerVisibilityStorage::save(infrastructure::KeyValueStore *store, qint64 gardenId, const LayerVisibilityMap &map)
{
    if (!store || !store->setString(key(gardenId), encode(map)))
        domain::logger.error(u"Failed to save layer visibility state"_qs);
}

void LayerVisibilityStorage::loadInto(const infrastructure::KeyValueStore *store, qint64 gardenId,
                                      LayerVisibilityMap &map)
{
    if (!store)
        return;
    const std::optional<QString> text = store->getString(key(gardenId));
    if (!text)
        return;
    // Checked here because decode() returns an empty map for bad text and for an empty object
    // alike.
    const Json object = Json::parse(text->toStdString(), nullptr, false);
    if (!object.is_object()) {
        domain::logger.error(u"Failed to load layer visibility state"_qs,
                             object.is_discarded() ? u"the stored text is not JSON"_qs : u"not a JSON object"_qs);
        return;
    }
    const LayerVisibilityMap stored = decode(*text);
    // Entries without a stored counterpart stay: {12: true, 15: true} with a stored {"12":false}
    // becomes {12: false, 15: true}.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        map[it.key()] = it.value();
}

QString LayerVisibilityStorage::expandedKey(qint64 gardenId)
{
    return u"layer_expanded_"_qs + QString::number(gardenId);
}

// An empty stored object gives an empty map, not nullopt, so the panel replaces its start values
// with it and falls back to "open" for each type.
std::optional<QMap<QString, bool>> LayerVisibilityStorage::loadExpanded(const infrastructure::KeyValueStore *store,
                                                                        qint64 gardenId)
{
    if (!store)
        return std::nullopt;
    const std::optional<QString> text = store->getString(expandedKey(gardenId));
    if (!text)
        return std::nullopt;
    const Json object = Json::parse(text->toStdString(), nullptr, false);
    if (!object.is_object()) {
        domain::logger.error(u"Failed to load layer visibility state"_qs, u"the expanded groups are no JSON object"_qs);
        return std::nullopt;
    }
    QMap<QString, bool> groups;
    for (auto it = object.begin(); it != object.end(); ++it)
        groups.insert(QString::fromStdString(it.key()), it.value().is_boolean() && it.value().get<bool>());
    return groups;
}

void LayerVisibilityStorage::saveExpanded(infrastructure::KeyValueStore *store, qint64 gardenId,
                                          const QMap<QString, bool> &groups)
{
    Json object = Json::object();
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        object[it.key().toStdString()] = it.value();
    if (!store || !store->setString(expandedKey(gardenId), QString::fromStdString(object.dump())))
        domain::logger.error(u"Failed to save expanded layer state"_qs);
}

} // namespace hortana::presentation
