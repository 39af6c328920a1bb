// A public garden's plants and vision, from the JSON columns of its view row,
// as the app's own values.
#include "infrastructure/mappers/public_garden/public_garden_plant_mapper.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "domain/garden/map_values.h"

#include <QDate>
#include <QSet>

#include <cmath>

namespace hortana::infrastructure {

using domain::GardenPlant;
using domain::PlantStatus;
using Json = nlohmann::ordered_json;

namespace {

// An empty optional equals neither literal, so a missing status falls through to planted together
// with an unknown one. The comparison is case-sensitive: "Idea" also ends as planted.
domain::PlantStatus statusOf(const std::optional<QString> &text)
{
    if (text == u"idea")
        return PlantStatus::idea;
    if (text == u"idea_of_removal")
        return PlantStatus::idea_of_removal;
    return PlantStatus::planted;
}

// Builds one light plant and throws when the entry cannot be used. fromPublicPlants catches per
// entry, so a throw here costs this plant only.
GardenPlant mapSinglePlant(const Json &entry)
{
    // The id is the one value without a fallback, because fromPublicPlantsWithFullPlantOffline
    // later finds the catalogue plant by it.
    const std::optional<qint64> plantId = domain::readOptInt(entry, "plant_id");
    if (!plantId)
        throw domain::MapReadError("plant_id", "an integer is required");
    const QString latin = domain::readOptText(entry, "name_latin").value_or(u"Unknown"_qs);
    GardenPlant::Fields fields;
    // No garden id is read from the entry, so the plant carries -1 instead of the id of a real
    // garden.
    fields.gardenId = -1;
    fields.plant = domain::Plant(*plantId, latin, latin);
    fields.variant = domain::readOptText(entry, "nickname");
    // Only a missing count becomes 1; a stored 0 stays 0.
    fields.copies = domain::readOptInt(entry, "copies").value_or(1);
    fields.diameter = domain::map_values::readOptReal(entry, "diameter");
    // A missing key arrives as a null Json, which calculateGermYear turns into no year, so an
    // unknown age does not drop the plant.
    fields.germYear = PublicGardenPlantMapper::calculateGermYear(entry.value("age_years", Json()));
    fields.layer = PublicGardenPlantMapper::parseLayer(domain::readOptText(entry, "layer"));
    fields.plantStatus = statusOf(domain::readOptText(entry, "status"));
    // Missing geodata is accepted and leaves the field at its default, but a present value of
    // another kind, such as a list, rejects the whole plant.
    if (const Json *geo = domain::presentValue(entry, "geodata")) {
        if (!geo->is_object())
            throw domain::MapReadError("geodata", "a map is required");
        fields.geoData = *geo;
    }
    // These four values are fixed for every plant built here and do not come from the entry.
    fields.sublayerPossible = false;
    fields.isPlanted = true;
    fields.isHedge = false;
    fields.quantityInCache = 1;
    return GardenPlant(fields);
}

std::optional<qint64> weight(const Json &map, const char *key)
{
    return domain::readOptInt(map, key);
}

} // namespace

// Reads a layer given as one letter of either case: "b" becomes "B". Anything else gives no layer
// and does not throw, so the plant itself is kept.
std::optional<domain::PlantLayer> PublicGardenPlantMapper::parseLayer(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString upper = text->toUpper();
    // The length test must stay beside contains, which looks for a substring: "AB" or an empty
    // text would otherwise pass.
    if (upper.size() != 1 || !u"ABCDEFHGKW"_qs.contains(upper))
        return std::nullopt;
    const auto layer = domain::PlantLayerExtension::fromString(upper);
    if (!layer)
        return std::nullopt;
    return *layer;
}

// The fraction is cut, not rounded: in 2025 an age of 3.7 gives 2025 - 3 = 2022. An age stored as
// text, such as "3", is no JSON number and gives none. The result depends on the local date, so
// the same row gives a later year once the year changes.
std::optional<qint64> PublicGardenPlantMapper::calculateGermYear(const Json &ageYears)
{
    if (!ageYears.is_number())
        return std::nullopt;
    return QDate::currentDate().year() - qint64(std::trunc(ageYears.get<double>()));
}

QList<GardenPlant> PublicGardenPlantMapper::fromPublicPlants(const std::optional<Json> &map)
{
    QList<GardenPlant> plants;
    // Tested before the object check, so that a garden without plants yields an empty list without
    // an error in the log.
    if (!map || map->is_null())
        return plants;
    if (!map->is_object()) {
        domain::logger.error(u"publicPlants is not a List or Map"_qs);
        return plants;
    }
    // The keys of the map are not used; a plant's identity comes from "plant_id" inside its entry.
    for (const auto &[key, entry] : map->items()) {
        // An entry that is no object is passed over without a log line, unlike one that fails
        // inside mapSinglePlant.
        if (!entry.is_object())
            continue;
        // The try sits inside the loop so that the entries after a bad one are still read.
        try {
            plants.append(mapSinglePlant(entry));
        } catch (const std::exception &error) {
            domain::logger.error(u"Failed to map public garden plant"_qs, QString::fromUtf8(error.what()));
        }
    }
    return plants;
}

// The list is taken by value so that the coroutine owns it across the co_await; a reference could
// outlive the caller's list. The result has the same length and order as the input.
QCoro::Task<QList<GardenPlant>> PublicGardenPlantMapper::fromPublicPlantsWithFullPlantOffline(QList<GardenPlant> plants)
{
    // Each id is asked for once, in order of first appearance: plants with ids 5, 7, 5 request 5
    // and 7 but still give three results.
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const GardenPlant &plant : plants) {
        const qint64 id = plant.plant().plantId();
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    const std::map<qint64, domain::Plant> full = co_await m_plants.getManyByIdsOffline(ids);
    QList<GardenPlant> result;
    for (const GardenPlant &plant : plants) {
        const auto found = full.find(plant.plant().plantId());
        // A plant the local catalogue lacks stays in its light form, so that nothing vanishes from
        // the garden.
        if (found == full.end()) {
            result.append(plant);
            continue;
        }
        // Only the plant is set as a change, leaving nickname, copies, layer and the rest to come
        // from the light plant.
        GardenPlant::Changes changes;
        changes.plant = found->second;
        result.append(plant.copyWith(changes));
    }
    co_return result;
}

std::optional<domain::CommunityGardenVision> PublicGardenVisionMapper::fromPublicVision(const std::optional<Json> &map)
{
    if (!map || map->is_null())
        return std::nullopt;
    if (!map->is_object()) {
        domain::logger.error(u"publicVision is not a Map"_qs);
        return std::nullopt;
    }
    // One unreadable weight discards the whole vision, not just that weight, while a missing
    // weight merely stays empty.
    try {
        // Designated initialisers must follow the declaration order of the struct's members, so a
        // new weight has to be inserted at the matching place.
        return domain::CommunityGardenVision{
            .vision = domain::readOptText(*map, "vision"),
            .weightSelfSufficiency = weight(*map, "weight_self_sufficiency"),
            .weightAutarky = weight(*map, "weight_autarky"),
            .weightCreativity = weight(*map, "weight_creativity"),
            .weightWellness = weight(*map, "weight_wellness"),
            .weightTherapy = weight(*map, "weight_therapy"),
            .weightEvents = weight(*map, "weight_events"),
            .weightSales = weight(*map, "weight_sales"),
            .weightMovement = weight(*map, "weight_movement"),
            .weightLearning = weight(*map, "weight_learning"),
        };
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to map public garden vision"_qs, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// Returns a list of pairs, since a sorted map would lose the order of the labels. A missing weight
// and a stored 0 look the same afterwards; code that must tell them apart has to read the vision
// itself.
QList<std::pair<QString, double>> VisionWeightsExtension::toWeightMap(const domain::CommunityGardenVision &vision)
{
    const auto value = [](const std::optional<qint64> &w) { return w ? double(*w) : 0.0; };
    return {
        {u"Self-Sufficiency"_qs, value(vision.weightSelfSufficiency)},
        {u"Autarky"_qs, value(vision.weightAutarky)},
        {u"Creativity"_qs, value(vision.weightCreativity)},
        {u"Wellness"_qs, value(vision.weightWellness)},
        {u"Therapy"_qs, value(vision.weightTherapy)},
        {u"Events"_qs, value(vision.weightEvents)},
        {u"Sales"_qs, value(vision.weightSales)},
        {u"Movement"_qs, value(vision.weightMovement)},
        {u"Learning"_qs, value(vision.weightLearning)},
    };
}

} // namespace hortana::infrastructure
