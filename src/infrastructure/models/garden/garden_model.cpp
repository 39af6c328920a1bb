// The garden row model: reading and writing cloud gardens rows.
#include "infrastructure/models/garden/garden_model.h"

#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"

namespace hortana::infrastructure {

namespace {

using domain::Json;

// Moves a garden between the cloud row and the domain entity, with the model as the middle form.
// Reading checks that the row is an object, then takes each key with its own rule: some bad values
// throw a MapReadError naming the key, others fall back to none or a default. Writing builds a
// fresh JSON object in which some empty fields become null and others are left out. The entity
// conversions copy field by field, so a new field has to be added to the struct, both map
// functions and both entity functions. No state is shared between calls.
[[noreturn]] void failRead(std::string_view key, const std::string &message)
{
    throw domain::MapReadError(std::string(key), "\"" + std::string(key) + "\": " + message);
}

Json parseOrFail(std::string_view key, const Json &text)
{
    try {
        // get_ref throws a Json exception when the value is not a string, so callers test
        // is_string first; otherwise the error would wrongly speak of invalid JSON.
        return Json::parse(text.get_ref<const std::string &>());
    } catch (const Json::exception &error) {
        failRead(key, std::string("not valid JSON: ") + error.what());
    }
}

std::optional<Json> readGeoData(const Json &map)
{
    // An object is taken as it is, and a text is decoded and must hold an object, or the read
    // fails. Values of other kinds, such as a number or a list, give none without an error.
    const Json *value = domain::presentValue(map, "geo_data");
    if (!value)
        return std::nullopt;
    if (value->is_object())
        return *value;
    if (value->is_string()) {
        Json decoded = parseOrFail("geo_data", *value);
        if (!decoded.is_object())
            failRead("geo_data", "the JSON text is not an object");
        return decoded;
    }
    return std::nullopt;
}

QStringList trimmedTexts(const Json &list)
{
    QStringList texts;
    // Entries are neither filtered nor deduplicated: a blank one stays in the list as an empty
    // text.
    for (const Json &element : list)
        texts << domain::jsonValueText(element).trimmed();
    return texts;
}

QStringList readAwards(const Json &map)
{
    const Json *value = domain::presentValue(map, "unlocked_awards");
    if (!value)
        return {};
    if (value->is_string()) {
        const Json decoded = parseOrFail("unlocked_awards", *value);
        // Text that parses to something other than a list gives no awards, while text that does
        // not parse throws. The text [" first "] gives the single entry "first".
        return decoded.is_array() ? trimmedTexts(decoded) : QStringList();
    }
    return value->is_array() ? trimmedTexts(*value) : QStringList();
}

std::optional<QDateTime> readCreationDate(const Json &map)
{
    const auto text = domain::readOptText(map, "creation_date");
    // An unreadable date gives none instead of failing the whole row. toMap then leaves the key
    // out, so such a date is not written back as null.
    return text ? domain::parseIsoDateTime(*text) : std::nullopt;
}

template <class E>
Json namesJson(const QList<E> &values, QString (*name)(E))
{
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json list = Json::array();
    for (const E value : values)
        list.push_back(name(value).toStdString());
    return list;
}

template <class E>
QString joined(const QList<E> &values, QString (*name)(E))
{
    QStringList names;
    for (const E value : values)
        names << name(value);
    // Names are joined without escaping, so a name containing a comma could not be told apart from
    // two names. An empty list gives an empty text.
    return names.join(QLatin1Char(','));
}

Json optionalJson(const std::optional<double> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

GardenModel GardenModel::fromMap(const Json &map)
{
    domain::requireObject(map, "gardens row");
    GardenModel m;
    m.id = domain::readOptInt(map, "id");
    const auto name = domain::readOptText(map, "name");
    // The name is the one key whose absence fails the read; the other fields have a default or may
    // stay empty.
    if (!name)
        failRead("name", "a text is required");
    m.name = *name;
    m.gardenType = domain::GardenTypeExtension::fromString(domain::readOptText(map, "garden_type"));
    m.hardinessZone = domain::readOptInt(map, "hardiness_zone");
    m.soilType = domain::SoilTypeExtension::fromString(domain::readOptText(map, "soil_type"));
    m.soilFertility = domain::readOptInt(map, "soil_fertility");
    const Json *conditions = domain::presentValue(map, "soil_conditions");
    // A missing list is handed on as a null Json, which leaves the choice between none and an
    // empty list to listFromStringList.
    m.soilConditions = domain::SoilConditionsExtension::listFromStringList(conditions ? *conditions : Json());
    const Json *landscape = domain::presentValue(map, "landscape_type");
    m.landscapeType = domain::EcosystemExtension::listFromStringList(landscape ? *landscape : Json());
    // Read only when present, so a row without the key leaves the flag unset, which differs from
    // an explicit false.
    if (domain::presentValue(map, "is_active"))
        m.isActive = domain::readBool(map, "is_active");
    m.location = domain::readOptText(map, "location");
    m.geoData = readGeoData(map);
    m.size = domain::readOptInt(map, "size");
    m.creationDate = readCreationDate(map);
    if (const auto ph = domain::readOptNumber(map, "ph_value"))
        m.phValue = ph->toDouble();
    // These four fallbacks repeat the member initialisers in the struct; change both together, or
    // a row without the keys will differ from a default model.
    m.winterStart0 = domain::readInt(map, "0winter_start", 0);
    m.springStart1 = domain::readInt(map, "1spring_start", 50);
    m.summerStart4 = domain::readInt(map, "4summer_start", 140);
    m.autumnStart7 = domain::readInt(map, "7autumn_start", 240);
    m.isPublic = domain::readBool(map, "is_public", false);
    m.postalCode = domain::readOptText(map, "postal_code");
    m.countryCode = domain::readText(map, "country_code", QStringLiteral("DE"));
    m.publicDescription = domain::readOptText(map, "public_description");
    m.coverImageUrl = domain::readOptText(map, "cover_image_url");
    if (const Json *tags = domain::presentValue(map, "tags")) {
        // Tags are stricter than awards: a value that is not a list throws, and JSON held in a
        // text is not decoded. The entries are not trimmed.
        if (!tags->is_array())
            failRead("tags", "expected a list, got " + tags->dump());
        for (const Json &tag : *tags)
            m.tags << domain::jsonValueText(tag);
    }
    m.showOwner = domain::readBool(map, "show_owner", true);
    m.publicVisibility = domain::readText(map, "public_visibility", QStringLiteral("private"));
    m.unlockedAwards = readAwards(map);
    return m;
}

Json GardenModel::toMap() const
{
    using domain::toJson;
    Json map = Json::object();
    // This tests whether an id is set, not its value, so an id of 0 is still written.
    if (id)
        map["id"] = *id;
    map["name"] = toJson(name);
    map["garden_type"] = gardenType ? toJson(domain::gardenTypeName(*gardenType)) : Json(nullptr);
    map["hardiness_zone"] = toJson(hardinessZone);
    map["soil_type"] = soilType ? toJson(domain::soilTypeName(*soilType)) : Json(nullptr);
    map["soil_fertility"] = toJson(soilFertility);
    // None leaves the key out of the row, while a set but empty list is written as [] and so
    // clears the stored one. The landscape types follow the same rule.
    if (soilConditions)
        map["soil_conditions"] = namesJson(*soilConditions, &domain::soilConditionsName);
    if (landscapeType)
        map["landscape_type"] = namesJson(*landscapeType, &domain::ecosystemName);
    map["is_active"] = toJson(isActive);
    map["location"] = toJson(location);
    map["geo_data"] = geoData ? *geoData : Json(nullptr);
    map["size"] = toJson(size);
    if (creationDate)
        map["creation_date"] = toJson(domain::DbTime::iso(*creationDate));
    map["ph_value"] = optionalJson(phValue);
    map["0winter_start"] = winterStart0;
    map["1spring_start"] = springStart1;
    map["4summer_start"] = summerStart4;
    map["7autumn_start"] = autumnStart7;
    map["is_public"] = isPublic;
    map["postal_code"] = toJson(postalCode);
    map["country_code"] = toJson(countryCode);
    map["public_description"] = toJson(publicDescription);
    map["cover_image_url"] = toJson(coverImageUrl);
    map["tags"] = toJson(tags);
    map["show_owner"] = showOwner;
    map["public_visibility"] = toJson(publicVisibility);
    map["unlocked_awards"] = toJson(unlockedAwards);
    return map;
}

GardenModel GardenModel::fromEntity(const domain::Garden &garden)
{
    // The garden's plants, layers, likes and views have no place in the model and are dropped
    // here.
    const domain::Garden::Fields &f = garden.fields();
    GardenModel m;
    m.id = f.id;
    m.name = f.name;
    m.gardenType = f.gardenType;
    m.hardinessZone = f.hardinessZone;
    m.soilType = f.soilType;
    m.soilFertility = f.soilFertility;
    m.soilConditions = f.soilConditions;
    m.landscapeType = f.landscapeType;
    m.isActive = f.isActive;
    m.location = f.location;
    m.geoData = f.geoData;
    m.size = f.size;
    m.creationDate = f.creationDate;
    m.phValue = f.phValue;
    m.winterStart0 = f.winterStart0;
    m.springStart1 = f.springStart1;
    m.summerStart4 = f.summerStart4;
    m.autumnStart7 = f.autumnStart7;
    m.postalCode = f.postalCode;
    m.countryCode = f.countryCode;
    m.publicDescription = f.publicDescription;
    m.coverImageUrl = f.coverImageUrl;
    m.tags = f.tags;
    m.showOwner = f.showOwner;
    // The entity can leave this flag unset but the model cannot; unset becomes private.
    m.isPublic = f.isPublic.value_or(false);
    m.publicVisibility = f.publicVisibility;
    m.unlockedAwards = f.unlockedAwards;
    return m;
}

// The plants come from the caller because the model holds none. Going from entity to model and
// back therefore loses the layers and resets both counters.
domain::Garden GardenModel::toEntity(QList<domain::GardenPlant> gardenPlants) const
{
    domain::Garden::Fields f;
    f.id = id;
    f.name = name;
    f.gardenType = gardenType;
    f.hardinessZone = hardinessZone;
    f.soilType = soilType;
    f.soilFertility = soilFertility;
    f.soilConditions = soilConditions;
    f.landscapeType = landscapeType;
    f.isActive = isActive;
    f.location = location;
    f.geoData = geoData;
    f.creationDate = creationDate;
    f.size = size;
    f.phValue = phValue;
    f.winterStart0 = winterStart0;
    f.springStart1 = springStart1;
    f.summerStart4 = summerStart4;
    f.autumnStart7 = autumnStart7;
    f.gardenPlants = std::move(gardenPlants);
    f.layers = std::nullopt;
    f.isPublic = isPublic;
    f.postalCode = postalCode;
    // A missing country becomes an empty text, so a model taken back from the entity holds ""
    // instead of none and no longer compares equal to the first one.
    f.countryCode = countryCode.value_or(QString());
    f.publicVisibility = publicVisibility;
    f.showOwner = showOwner;
    f.tags = tags;
    f.publicDescription = publicDescription;
    f.coverImageUrl = coverImageUrl;
    f.unlockedAwards = unlockedAwards;
    f.likesCount = 0;
    f.viewsCount = 0;
    return domain::Garden(std::move(f));
}

QString joinedNames(const QList<domain::SoilConditions> &conditions)
{
    return joined(conditions, &domain::soilConditionsName);
}

QString joinedNames(const QList<domain::Ecosystem> &landscape)
{
    return joined(landscape, &domain::ecosystemName);
}

} // namespace hortana::infrastructure
