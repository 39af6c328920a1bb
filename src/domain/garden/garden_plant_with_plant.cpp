// Reading garden plants joined with their catalogue plant from cloud maps.
#include "domain/garden/garden_plant_with_plant.h"

#include "domain/garden/garden_value_failure.h"
#include "domain/garden/map_values.h"
#include "domain/core/iso_date_time.h"

#include <QDate>

namespace hortana::domain {

namespace {

// The first key when it holds a value, else the second.
std::string_view eitherKey(const Json &map, std::string_view first, std::string_view second)
{
    return presentValue(map, first) ? first : second;
}

} // namespace

std::optional<QDateTime> GardenPlantWithPlant::tryParseDate(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    return parseIsoDateTime(jsonValueText(*value));
}

GardenPlantWithPlant GardenPlantWithPlant::fromMap(const Json &map, const std::optional<Plant> &plant)
{
    requireObject(map, "GardenPlantWithPlant");
    Fields f;
    f.germYear = readOptInt(map, eitherKey(map, "germyear", "germ_year"));
    f.variant = readOptText(map, eitherKey(map, "nickname", "variant"));
    f.addedOn = tryParseDate(presentValue(map, eitherKey(map, "created_at", "added_on")));
    f.lastEditOn = tryParseDate(presentValue(map, eitherKey(map, "last_edit", "last_edit_on")));
    f.isHedge = readBool(map, eitherKey(map, "hedge", "is_hedge"), false);
    f.id = readOptInt(map, "id");
    const auto gardenId = readOptInt(map, "garden_id");
    if (!gardenId)
        map_values::failRead("garden_id", QStringLiteral("required integer is missing"));
    f.gardenId = *gardenId;
    f.plant = plant.value_or(unknownPlant());
    f.diameter = map_values::readOptReal(map, "diameter");
    f.sublayerPossible = readBool(map, "sublayer_possible", false);
    f.isPlanted = readBool(map, "is_planted", true);
    f.hedgeLength = map_values::readOptReal(map, "hedge_length");
    f.copies = readInt(map, "copies", 1);
    if (const auto layerText = readOptAnyAsText(map, "layer")) {
        const auto layer = PlantLayerExtension::fromString(layerText);
        if (!layer)
            map_values::failRead("layer", failureAs<InvalidValueFailure>(layer.error())->message());
        f.layer = *layer;
    }
    const auto statusText = readOptText(map, "plant_status");
    f.plantStatus = statusText ? PlantStatusExtension::find(*statusText).value_or(PlantStatus::planted)
                               : PlantStatus::planted;
    f.quantityInCache = readOptInt(map, "quantity_in_cache");
    f.geoData = map_values::readOptObject(map, "geo_data", map_values::OtherKinds::fail);
    f.trunkDiameter = readOptNumber(map, "trunk_diameter");
    f.height = readOptNumber(map, "height");
    f.harvestPricePerKg = readOptNumber(map, "harvest_price_per_kg");
    f.realYieldKg = readOptNumber(map, "real_yield_kg");
    f.maxWidth = readOptNumber(map, "max_width");
    f.maxHeight = readOptNumber(map, "max_height");
    f.futureEvent = readOptInt(map, "future_event");
    QList<qint64> groupIds;
    if (const Json *groups = presentValue(map, "groups")) {
        if (!groups->is_array())
            map_values::failRead("groups", QStringLiteral("expected a list of integers, got ") + jsonValueText(*groups));
        for (const Json &element : *groups) {
            const auto groupId = jsonInt64(element);
            if (!groupId)
                map_values::failRead("groups", QStringLiteral("not an integer: ") + jsonValueText(element));
            groupIds.append(*groupId);
        }
    }
    f.groupIds = groupIds;
    if (const Json *moreInfo = presentValue(map, "more_info"))
        f.moreInfo = parseMoreInfo(*moreInfo);

    std::optional<qint64> age;
    if (f.germYear)
        age = QDate::currentDate().year() - *f.germYear;
    return GardenPlantWithPlant(std::move(f), age);
}

} // namespace hortana::domain
