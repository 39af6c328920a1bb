// Gardens: reading cloud rows, copy-with, equality and the boundary points.
#include "domain/garden/garden.h"

#include "domain/core/logger.h"
#include "domain/garden/clearable.h"
#include "domain/garden/garden_plant_with_plant.h"
#include "domain/garden/map_values.h"
#include "domain/geo/geo_point_reader.h"
#include "domain/core/iso_date_time.h"

#include <QHashFunctions>

namespace hortana::domain {

namespace {

QStringList trimmedTexts(const Json &list)
{
    QStringList texts;
    for (const Json &element : list)
        texts.append(jsonValueText(element).trimmed());
    return texts;
}

QList<GardenPlant> readGardenPlants(const Json &map)
{
    QList<GardenPlant> plants;
    const Json *value = presentValue(map, "gardenPlants");
    if (!value)
        return plants;
    if (!value->is_array())
        map_values::failRead("gardenPlants", QStringLiteral("expected a list, got ") + jsonValueText(*value));
    for (const Json &element : *value) {
        if (element.is_object())
            plants.append(GardenPlantWithPlant::fromMap(element));
    }
    return plants;
}

template <class T>
size_t hashList(const QList<T> &list, size_t seed)
{
    size_t h = seed;
    for (const T &element : list)
        h = h * 31 + qHash(element, 0);
    return h;
}

template <class E>
size_t hashEnums(const std::optional<QList<E>> &list, size_t seed)
{
    if (!list)
        return seed;
    size_t h = seed + 1;
    for (const E value : *list)
        h = h * 31 + static_cast<size_t>(value) + 1;
    return h;
}

} // namespace

Garden::Garden(Fields fields) : m_fields(std::move(fields)) {}

QStringList Garden::readUnlockedAwards(const Json *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_array())
        return trimmedTexts(*value);
    if (!value->is_string())
        return {};
    try {
        const Json decoded = Json::parse(value->get_ref<const std::string &>());
        return decoded.is_array() ? trimmedTexts(decoded) : QStringList();
    } catch (const Json::exception &error) {
        const QString errorText = QString::fromUtf8(error.what());
        logger.error(QStringLiteral("⚠️ Failed to decode unlocked_awards JSON string: ") + errorText, errorText);
        return {};
    }
}

Garden Garden::fromMap(const Json &map, const std::optional<QList<GardenPlant>> &gardenPlants,
                       const std::optional<QList<GardenLayer>> &layers)
{
    requireObject(map, "Garden");
    Fields f;
    f.gardenPlants = gardenPlants ? *gardenPlants : readGardenPlants(map);
    f.id = readOptInt(map, "id");
    const auto name = readOptText(map, "name");
    if (!name)
        map_values::failRead("name", QStringLiteral("required text is missing"));
    f.name = *name;
    f.gardenType = GardenTypeExtension::fromString(readOptText(map, "garden_type"));
    f.hardinessZone = readOptInt(map, "hardiness_zone");
    f.soilType = SoilTypeExtension::fromString(readOptText(map, "soil_type"));
    f.soilFertility = readOptInt(map, "soil_fertility");
    const Json *conditions = presentValue(map, "soil_conditions");
    f.soilConditions = SoilConditionsExtension::listFromStringList(conditions ? *conditions : Json());
    const Json *landscape = presentValue(map, "landscape_type");
    f.landscapeType = EcosystemExtension::listFromStringList(landscape ? *landscape : Json());
    if (presentValue(map, "is_active"))
        f.isActive = readBool(map, "is_active");
    f.location = readOptText(map, "location");
    f.geoData = map_values::readOptObject(map, "geo_data", map_values::OtherKinds::none);
    if (const auto created = readOptText(map, "creation_date")) {
        f.creationDate = parseIsoDateTime(*created);
        if (!f.creationDate)
            map_values::failRead("creation_date", QStringLiteral("not an ISO-8601 date-time: ") + *created);
    }
    f.size = readOptInt(map, "size");
    f.phValue = map_values::readOptReal(map, "ph_value");
    f.winterStart0 = readInt(map, "0winter_start", 0);
    f.springStart1 = readInt(map, "1spring_start", 50);
    f.summerStart4 = readInt(map, "4summer_start", 140);
    f.autumnStart7 = readInt(map, "7autumn_start", 240);
    if (presentValue(map, "is_public"))
        f.isPublic = readBool(map, "is_public");
    f.layers = layers;
    f.postalCode = readOptText(map, "postal_code");
    f.countryCode = readText(map, "country_code", QStringLiteral("DE"));
    f.publicVisibility = readText(map, "public_visibility", QStringLiteral("private"));
    f.showOwner = readBool(map, "show_owner", true);
    if (const Json *tags = presentValue(map, "tags")) {
        if (!tags->is_array())
            map_values::failRead("tags", QStringLiteral("expected a list, got ") + jsonValueText(*tags));
        for (const Json &tag : *tags)
            f.tags.append(jsonValueText(tag));
    }
    f.publicDescription = readOptText(map, "public_description");
    f.coverImageUrl = readOptText(map, "cover_image_url");
    f.likesCount = readInt(map, "likes_count", 0);
    f.viewsCount = readInt(map, "views_count", 0);
    f.unlockedAwards = readUnlockedAwards(presentValue(map, "unlocked_awards"));
    return Garden(std::move(f));
}

Garden Garden::copyWith(const Changes &c) const
{
    Fields f = m_fields;
    keepOrReplace(f.name, c.name);
    keepOrReplace(f.gardenType, c.gardenType);
    keepOrReplace(f.hardinessZone, c.hardinessZone);
    keepOrReplace(f.soilType, c.soilType);
    keepOrReplace(f.soilFertility, c.soilFertility);
    keepOrReplace(f.soilConditions, c.soilConditions);
    keepOrReplace(f.landscapeType, c.landscapeType);
    keepOrReplace(f.isActive, c.isActive);
    keepOrReplace(f.geoData, c.geoData);
    keepOrReplace(f.size, c.size);
    keepOrReplace(f.phValue, c.phValue);
    keepOrReplace(f.winterStart0, c.winterStart0);
    keepOrReplace(f.springStart1, c.springStart1);
    keepOrReplace(f.summerStart4, c.summerStart4);
    keepOrReplace(f.autumnStart7, c.autumnStart7);
    keepOrReplace(f.gardenPlants, c.gardenPlants);
    keepOrReplace(f.layers, c.layers);
    keepOrReplace(f.postalCode, c.postalCode);
    keepOrReplace(f.countryCode, c.countryCode);
    keepOrReplace(f.publicVisibility, c.publicVisibility);
    keepOrReplace(f.showOwner, c.showOwner);
    keepOrReplace(f.tags, c.tags);
    keepOrReplace(f.publicDescription, c.publicDescription);
    return Garden(std::move(f));
}

QList<GeoPoint> Garden::geoLatLngPoints() const
{
    const auto points = GeoPointReader::latLngPoints(m_fields.geoData);
    if (!points) {
        logger.error(QStringLiteral("Error parsing Garden.geoLatLngPoints, ") + points.error(), points.error());
        return {};
    }
    return *points;
}

bool operator==(const Garden &a, const Garden &b)
{
    const Garden::Fields &x = a.m_fields;
    const Garden::Fields &y = b.m_fields;
    return x.id == y.id && x.name == y.name && x.gardenType == y.gardenType && x.hardinessZone == y.hardinessZone
           && x.soilType == y.soilType && x.soilFertility == y.soilFertility && x.soilConditions == y.soilConditions
           && x.landscapeType == y.landscapeType && x.isActive == y.isActive && x.location == y.location
           && x.geoData == y.geoData && x.creationDate == y.creationDate && x.size == y.size
           && x.phValue == y.phValue && x.winterStart0 == y.winterStart0 && x.springStart1 == y.springStart1
           && x.summerStart4 == y.summerStart4 && x.autumnStart7 == y.autumnStart7 && x.isPublic == y.isPublic
           && x.gardenPlants == y.gardenPlants && x.layers == y.layers && x.postalCode == y.postalCode
           && x.countryCode == y.countryCode && x.publicVisibility == y.publicVisibility
           && x.showOwner == y.showOwner && x.tags == y.tags && x.publicDescription == y.publicDescription
           && x.coverImageUrl == y.coverImageUrl && x.unlockedAwards == y.unlockedAwards
           && x.likesCount == y.likesCount && x.viewsCount == y.viewsCount;
}

size_t Garden::hash(size_t seed) const
{
    const Fields &f = m_fields;
    size_t h = qHashMulti(seed, f.id.value_or(-1), f.name, f.gardenType ? int(*f.gardenType) : -1,
                          f.hardinessZone.value_or(-1), f.soilType ? int(*f.soilType) : -1,
                          f.soilFertility.value_or(-1), f.location.value_or(QString()), f.size.value_or(-1),
                          f.phValue.value_or(-1.0), f.winterStart0, f.springStart1, f.summerStart4, f.autumnStart7);
    h = qHashMulti(h, f.postalCode.value_or(QString()), f.countryCode, f.publicVisibility, f.showOwner, f.tags,
                   f.publicDescription.value_or(QString()), f.coverImageUrl.value_or(QString()), f.unlockedAwards,
                   f.likesCount, f.viewsCount, f.isActive.value_or(false), f.isPublic.value_or(false));
    h = hashEnums(f.soilConditions, h);
    h = hashEnums(f.landscapeType, h);
    h = map_values::hashJson(f.geoData, h);
    if (f.creationDate)
        h ^= qHash(*f.creationDate, 0);
    h = hashList(f.gardenPlants, h);
    if (f.layers) {
        for (const GardenLayer &layer : *f.layers)
            h = h * 31 + layer.hash();
    }
    return h;
}

} // namespace hortana::domain
