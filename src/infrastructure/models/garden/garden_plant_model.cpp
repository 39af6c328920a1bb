// The garden plant row model: the cloud row and the queued payload.
#include "infrastructure/models/garden/garden_plant_model.h"

#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/time/date_texts.h"

namespace hortana::infrastructure {

namespace {

using domain::Json;
using domain::Number;

// Carries a garden plant between the domain entity and two JSON forms. The cloud row, handled by
// toDbMap and fromDbMap, uses its own column names and refers to the catalogue plant by id alone,
// so the reader is given the plant from outside. The queued payload, handled by toMap and fromMap,
// uses the member names and embeds the whole plant record. Small helpers decide for each key
// whether a bad value throws or reads as none, and the two readers differ in this for the diameter
// and the status. Equality is built on the payload form.
[[noreturn]] void failRead(std::string_view key, const std::string &message)
{
    throw domain::MapReadError(std::string(key), "\"" + std::string(key) + "\": " + message);
}

qint64 requiredInt(const Json &map, std::string_view key)
{
    const auto value = domain::readOptInt(map, key);
    // There is no fallback on purpose of the result: without this check a row lacking its garden
    // would keep the struct's default of 0 and look like a plant of garden 0.
    if (!value)
        failRead(key, "an integer is required");
    return *value;
}

std::optional<double> realOrFail(const Json &map, std::string_view key)
{
    const auto value = domain::readOptNumber(map, key);
    // Absent stays none. Whole numbers are widened, so 2 is held as 2.0.
    return value ? std::optional(value->toDouble()) : std::nullopt;
}

// The cloud row's diameter: any other kind than a number gives none.
std::optional<double> tolerantReal(const Json &map, std::string_view key)
{
    const Json *value = domain::presentValue(map, key);
    // A numeric text such as "3" is not converted; it gives none, and the rest of the row is still
    // read.
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

std::optional<QDateTime> dateOrFail(const Json &map, std::string_view key)
{
    const auto text = domain::readOptText(map, key);
    if (!text)
        return std::nullopt;
    // Absence and bad text are kept apart: no text gives none, while a text that does not parse
    // throws with the text in the message.
    const auto parsed = domain::parseIsoDateTime(*text);
    if (!parsed)
        failRead(key, "not an ISO-8601 date-time: " + text->toStdString());
    return parsed;
}

std::optional<domain::PlantLayer> layerOrFail(const Json &map, std::string_view key)
{
    const auto result = domain::PlantLayerExtension::fromString(domain::readOptText(map, key));
    // A layer that fromString cannot place fails the read and is not replaced by a default, unlike
    // an unknown status in the cloud row.
    if (!result)
        failRead(key, "not a plant layer");
    return *result;
}

std::optional<Json> objectOrFail(const Json &map, std::string_view key)
{
    const Json *value = domain::presentValue(map, key);
    if (!value)
        return std::nullopt;
    // A list, text or number here throws, with the offending value dumped into the message.
    // readMoreInfo answers the same case with none.
    if (!value->is_object())
        failRead(key, "expected a map, got " + value->dump());
    return *value;
}

// None stays none, a map is taken, anything else gives none.
std::optional<Json> readMoreInfo(const Json &map, std::string_view key)
{
    const Json *value = domain::presentValue(map, key);
    if (!value || !value->is_object())
        return std::nullopt;
    return *value;
}

Json realJson(const std::optional<double> &value)
{
    // An empty value is written as an explicit null, so the key stays in the map.
    return value ? Json(*value) : Json(nullptr);
}

Json layerJson(const std::optional<domain::PlantLayer> &layer)
{
    return layer ? domain::toJson(domain::PlantLayerExtension::name(*layer)) : Json(nullptr);
}

Json heldDate(const std::optional<QDateTime> &time)
{
    // Used for the payload only; the cloud row writes its dates through DbTime, so the date texts
    // of the two forms should not be assumed to be the same.
    return time ? domain::toJson(domain::isoAsHeld(*time)) : Json(nullptr);
}

} // namespace

GardenPlantModel GardenPlantModel::fromEntity(const domain::GardenPlant &plant)
{
    const domain::GardenPlant::Fields &f = plant.fields();
    GardenPlantModel m;
    m.id = f.id;
    m.gardenId = f.gardenId;
    m.plant = f.plant;
    m.variant = f.variant;
    m.germYear = f.germYear;
    m.diameter = f.diameter;
    m.addedOn = f.addedOn;
    m.lastEditOn = f.lastEditOn;
    m.sublayerPossible = f.sublayerPossible;
    m.isPlanted = f.isPlanted;
    m.isHedge = f.isHedge;
    m.hedgeLength = f.hedgeLength;
    m.copies = f.copies;
    m.layer = f.layer;
    m.plantStatus = f.plantStatus;
    m.geoData = f.geoData;
    m.trunkDiameter = f.trunkDiameter;
    m.height = f.height;
    m.harvestPricePerKg = f.harvestPricePerKg;
    m.realYieldKg = f.realYieldKg;
    m.maxWidth = f.maxWidth;
    m.maxHeight = f.maxHeight;
    m.futureEvent = f.futureEvent;
    // The model has no unset state for groups: an entity without a group list becomes one with an
    // empty list.
    m.groupIds = f.groupIds.value_or(QList<qint64>());
    m.moreInfo = f.moreInfo;
    return m;
}

domain::GardenPlant GardenPlantModel::toEntity() const
{
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = gardenId;
    f.plant = plant;
    f.variant = variant;
    f.germYear = germYear;
    f.diameter = diameter;
    f.addedOn = addedOn;
    f.lastEditOn = lastEditOn;
    f.sublayerPossible = sublayerPossible;
    f.isPlanted = isPlanted;
    f.isHedge = isHedge;
    f.hedgeLength = hedgeLength;
    f.copies = copies;
    f.layer = layer;
    f.plantStatus = plantStatus;
    f.geoData = geoData;
    f.trunkDiameter = trunkDiameter;
    f.height = height;
    f.harvestPricePerKg = harvestPricePerKg;
    f.realYieldKg = realYieldKg;
    f.maxWidth = maxWidth;
    f.maxHeight = maxHeight;
    f.futureEvent = futureEvent;
    f.moreInfo = moreInfo;
    // The model does not carry this quantity, so whatever the source entity held is replaced by 1
    // after a trip through the model.
    f.quantityInCache = 1;
    // The entity receives a list even when it is empty, so unset groups do not come back as unset.
    f.groupIds = groupIds;
    return domain::GardenPlant(std::move(f));
}

Json GardenPlantModel::toDbMap() const
{
    using domain::toJson;
    Json map = Json::object();
    // Only presence is tested. A negative id, which marks a plant that exists only on this device,
    // is written too, so a caller that must not send it has to remove it.
    if (id)
        map["id"] = *id;
    map["garden_id"] = gardenId;
    // Only the id of the catalogue plant goes into the row; its other data cannot be recovered
    // from this map.
    map["plant_id"] = domain::toJson(plant.plantId());
    // Several columns are named differently from the members: variant is "nickname", addedOn is
    // "created_at", lastEditOn is "last_edit" and isHedge is "hedge". fromDbMap has to use the
    // same names.
    map["nickname"] = toJson(variant);
    map["germyear"] = toJson(germYear);
    map["diameter"] = realJson(diameter);
    map["created_at"] = toJson(domain::DbTime::isoOrNull(addedOn));
    map["last_edit"] = toJson(domain::DbTime::isoOrNull(lastEditOn));
    map["sublayer_possible"] = sublayerPossible;
    map["is_planted"] = isPlanted;
    map["hedge"] = isHedge;
    map["hedge_length"] = realJson(hedgeLength);
    map["copies"] = copies;
    map["layer"] = layerJson(layer);
    map["plant_status"] = toJson(domain::PlantStatusExtension::name(plantStatus));
    map["geo_data"] = geoData ? *geoData : Json(nullptr);
    map["trunk_diameter"] = toJson(trunkDiameter);
    map["height"] = toJson(height);
    map["harvest_price_per_kg"] = toJson(harvestPricePerKg);
    map["real_yield_kg"] = toJson(realYieldKg);
    map["max_width"] = toJson(maxWidth);
    map["max_height"] = toJson(maxHeight);
    map["future_event"] = toJson(futureEvent);
    map["more_info"] = moreInfo ? *moreInfo : Json(nullptr);
    return map;
}

GardenPlantModel GardenPlantModel::fromDbMap(const Json &map, domain::Plant plant)
{
    domain::requireObject(map, "gardenPlants row");
    GardenPlantModel m;
    m.id = domain::readOptInt(map, "id");
    m.gardenId = requiredInt(map, "garden_id");
    // The row's "plant_id" is not read or compared here, so the caller must pass the plant that
    // the row names.
    m.plant = std::move(plant);
    m.variant = domain::readOptText(map, "nickname");
    m.germYear = domain::readOptInt(map, "germyear");
    // Only the diameter is read leniently; the hedge length below throws on a value of the wrong
    // kind.
    m.diameter = tolerantReal(map, "diameter");
    m.addedOn = dateOrFail(map, "created_at");
    m.lastEditOn = dateOrFail(map, "last_edit");
    // The fallbacks for the flags and for copies match the struct's initialisers, so a row without
    // these keys reads like a default plant.
    m.sublayerPossible = domain::readBool(map, "sublayer_possible", false);
    m.isPlanted = domain::readBool(map, "is_planted", true);
    m.isHedge = domain::readBool(map, "hedge", false);
    m.hedgeLength = realOrFail(map, "hedge_length");
    m.copies = domain::readInt(map, "copies", 1);
    m.layer = layerOrFail(map, "layer");
    // An unknown status name reads as planted in the cloud form.
    m.plantStatus = domain::PlantStatusExtension::find(domain::readOptText(map, "plant_status").value_or(QString()))
                        .value_or(domain::PlantStatus::planted);
    m.geoData = objectOrFail(map, "geo_data");
    m.trunkDiameter = domain::readOptNumber(map, "trunk_diameter");
    m.height = domain::readOptNumber(map, "height");
    m.harvestPricePerKg = domain::readOptNumber(map, "harvest_price_per_kg");
    m.realYieldKg = domain::readOptNumber(map, "real_yield_kg");
    m.maxWidth = domain::readOptNumber(map, "max_width");
    m.maxHeight = domain::readOptNumber(map, "max_height");
    m.futureEvent = domain::readOptInt(map, "future_event");
    m.moreInfo = readMoreInfo(map, "more_info");
    return m;
}

Json GardenPlantModel::toMap() const
{
    using domain::toJson;
    Json map = Json::object();
    if (id)
        map["id"] = *id;
    map["gardenId"] = gardenId;
    // The full record is embedded so that fromMap can rebuild the plant from the payload alone,
    // without a catalogue lookup.
    map["plant"] = plant.toMap();
    map["variant"] = toJson(variant);
    map["germYear"] = toJson(germYear);
    map["diameter"] = realJson(diameter);
    // A missing date is written as null, which dateOrFail reads back as none.
    map["addedOn"] = heldDate(addedOn);
    map["lastEditOn"] = heldDate(lastEditOn);
    map["sublayerPossible"] = sublayerPossible;
    map["isPlanted"] = isPlanted;
    map["isHedge"] = isHedge;
    map["hedgeLength"] = realJson(hedgeLength);
    map["copies"] = copies;
    map["layer"] = layerJson(layer);
    map["plantStatus"] = toJson(domain::PlantStatusExtension::name(plantStatus));
    map["geoData"] = geoData ? *geoData : Json(nullptr);
    map["trunkDiameter"] = toJson(trunkDiameter);
    map["height"] = toJson(height);
    map["harvestPricePerKg"] = toJson(harvestPricePerKg);
    map["realYieldKg"] = toJson(realYieldKg);
    map["maxWidth"] = toJson(maxWidth);
    map["maxHeight"] = toJson(maxHeight);
    map["futureEvent"] = toJson(futureEvent);
    map["moreInfo"] = moreInfo ? *moreInfo : Json(nullptr);
    return map;
}

GardenPlantModel GardenPlantModel::fromMap(const Json &map)
{
    domain::requireObject(map, "garden plant payload");
    GardenPlantModel m;
    m.id = domain::readOptInt(map, "id");
    m.gardenId = requiredInt(map, "gardenId");
    const Json *plant = domain::presentValue(map, "plant");
    // The struct starts with the unknown plant, so without this check a payload lacking its record
    // would pass as a plant of unknown kind.
    if (!plant || !plant->is_object())
        failRead("plant", "the catalogue plant's record is required");
    m.plant = domain::Plant::fromMap(*plant);
    m.variant = domain::readOptText(map, "variant");
    m.germYear = domain::readOptInt(map, "germYear");
    // Stricter than the cloud row: a diameter that is not a number throws here.
    m.diameter = realOrFail(map, "diameter");
    m.addedOn = dateOrFail(map, "addedOn");
    m.lastEditOn = dateOrFail(map, "lastEditOn");
    m.sublayerPossible = domain::readBool(map, "sublayerPossible", false);
    m.isPlanted = domain::readBool(map, "isPlanted", true);
    m.isHedge = domain::readBool(map, "isHedge", false);
    m.hedgeLength = realOrFail(map, "hedgeLength");
    m.copies = domain::readInt(map, "copies", 1);
    m.layer = layerOrFail(map, "layer");
    // A missing status keeps the default of planted, but an unknown name throws, where the cloud
    // row would read it as planted.
    if (const auto status = domain::readOptText(map, "plantStatus")) {
        const auto parsed = domain::PlantStatusExtension::fromString(*status);
        if (!parsed)
            failRead("plantStatus", "not a plant status: " + status->toStdString());
        m.plantStatus = *parsed;
    }
    m.geoData = objectOrFail(map, "geoData");
    m.trunkDiameter = domain::readOptNumber(map, "trunkDiameter");
    m.height = domain::readOptNumber(map, "height");
    m.harvestPricePerKg = domain::readOptNumber(map, "harvestPricePerKg");
    m.realYieldKg = domain::readOptNumber(map, "realYieldKg");
    m.maxWidth = domain::readOptNumber(map, "maxWidth");
    m.maxHeight = domain::readOptNumber(map, "maxHeight");
    m.futureEvent = domain::readOptInt(map, "futureEvent");
    if (const Json *groups = domain::presentValue(map, "groupIds"); groups && groups->is_array()) {
        QList<qint64> ids;
        bool allIntegers = true;
        // The list is taken whole or not at all. If one of three elements is not an integer, the
        // other two are still collected, but allIntegers turns false and the groups stay empty.
        for (const Json &element : *groups) {
            const auto value = domain::jsonInt64(element);
            allIntegers = allIntegers && value.has_value();
            if (value)
                ids << *value;
        }
        if (allIntegers)
            m.groupIds = ids;
    }
    m.moreInfo = readMoreInfo(map, "moreInfo");
    return m;
}

bool GardenPlantModel::operator==(const GardenPlantModel &other) const
{
    // Groups are compared separately because toMap does not write them. Any other field left out
    // of toMap would silently drop out of equality too. Each comparison builds both payloads,
    // plant records included, so it costs more than a plain member comparison.
    return toMap() == other.toMap() && groupIds == other.groupIds;
}

} // namespace hortana::infrastructure
