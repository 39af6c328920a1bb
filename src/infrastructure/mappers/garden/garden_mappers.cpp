// The two gardens row mappers.
#include "infrastructure/mappers/garden/garden_mappers.h"

#include "domain/core/json_decoders.h"
#include "domain/garden/garden_enums.h"
#include "infrastructure/mappers/garden/cloud_row_values.h"

namespace hortana::infrastructure {

namespace {

using namespace cloud_row;
using domain::Json;

// The columns both mappers read the same way.
void fillCommon(db::GardensCompanion &garden, const Json &row, const QString &userId)
{
    garden.id = integer(row, "id");
    garden.userId = userId;
    garden.hardinessZone = integerOrNull(row, "hardiness_zone");
    garden.soilFertility = integerOrNull(row, "soil_fertility");
    garden.geoData = mapAsJson(row, "geo_data");
    garden.size = integerOrNull(row, "size").value_or(1000);
    garden.phValue = number(row, "ph_value");
    garden.winterStart0 = integerOrNull(row, "0winter_start").value_or(0);
    garden.springStart1 = integerOrNull(row, "1spring_start").value_or(50);
    garden.summerStart4 = integerOrNull(row, "4summer_start").value_or(140);
    garden.autumnStart7 = integerOrNull(row, "7autumn_start").value_or(240);
    garden.creationDate = dateTime(row, "creation_date");
    garden.isPublic = booleanOrNull(row, "is_public").value_or(false);
    garden.showOwner = booleanOrNull(row, "show_owner").value_or(false);
    garden.likesCount = integerOrNull(row, "likes_count").value_or(0);
    garden.viewsCount = integerOrNull(row, "views_count").value_or(0);
}

QStringList parseAwards(const Json &row)
{
    const Json *value = domain::presentValue(row, "unlocked_awards");
    if (!value)
        return {};
    Json list = *value;
    if (value->is_string())
        list = domain::parseJsonLenient(domain::toQString(*value));
    QStringList awards;
    if (list.is_array()) {
        for (const Json &element : list)
            awards << domain::jsonValueText(element);
    }
    return awards;
}

} // namespace

db::GardensCompanion GardenMapper::fromJson(const Json &row, const QString &userId)
{
    domain::requireObject(row, "gardens row");
    db::GardensCompanion garden;
    fillCommon(garden, row, userId);
    garden.name = text(row, "name");
    garden.gardenType = domain::GardenTypeExtension::fromString(textOrNull(row, "garden_type"));
    garden.soilType = domain::SoilTypeExtension::fromString(textOrNull(row, "soil_type"));
    garden.soilConditions = listJoined(row, "soil_conditions");
    garden.landscapeType = listJoined(row, "landscape_type");
    garden.isActive = booleanOrNull(row, "is_active");
    garden.location = textOrNull(row, "location");
    garden.postalCode = textOrNull(row, "postal_code").value_or(QString());
    garden.countryCode = textOrNull(row, "country_code").value_or(QString());
    garden.publicDescription = textOrNull(row, "public_description").value_or(QString());
    garden.tags = listTexts(row, "tags").value_or(QStringList());
    garden.unlockedAwards = listTexts(row, "unlocked_awards").value_or(QStringList());
    garden.publicVisibility = textOrNull(row, "public_visibility").value_or(QString());
    return garden;
}

db::GardensCompanion RealtimeGardenMapper::fromRealtime(const Json &row, const QString &userId)
{
    domain::requireObject(row, "gardens row");
    db::GardensCompanion garden;
    fillCommon(garden, row, userId);
    garden.name = anyAsText(row, "name").value_or(QString());
    garden.gardenType = domain::GardenTypeExtension::fromString(anyAsText(row, "garden_type"));
    garden.soilType = domain::SoilTypeExtension::fromString(anyAsText(row, "soil_type"));
    garden.soilConditions = listJoined(row, "soil_conditions").value_or(QString());
    garden.landscapeType = listJoined(row, "landscape_type").value_or(QString());
    garden.isActive = booleanOrNull(row, "is_active").value_or(false);
    garden.location = anyAsText(row, "location").value_or(QString());
    garden.postalCode = anyAsText(row, "postal_code").value_or(QString());
    garden.countryCode = anyAsText(row, "country_code").value_or(QString());
    garden.publicDescription = anyAsText(row, "public_description").value_or(QString());
    QStringList tags;
    if (const Json *value = domain::presentValue(row, "tags")) {
        if (value->is_array()) {
            for (const Json &element : *value)
                tags << domain::jsonValueText(element);
        } else {
            tags = domain::jsonValueText(*value).split(QLatin1Char(','));
        }
    }
    garden.tags = tags;
    garden.unlockedAwards = parseAwards(row);
    garden.publicVisibility = anyAsText(row, "public_visibility").value_or(QString());
    return garden;
}

} // namespace hortana::infrastructure
