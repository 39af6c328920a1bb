// One public garden as the community screens show it: the row of the cloud
// view "public_gardens" with its owner and counts; its JSON columns are read
// when first asked for.
#include "domain/community/public_garden_with_user.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"

namespace hortana::domain {

namespace {

Json rawValue(const Json &row, const char *key)
{
    const Json *value = presentValue(row, key);
    return value ? *value : Json(nullptr);
}

} // namespace

std::optional<QStringList> PublicGardenWithUser::parseStringList(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_array()) {
        QStringList texts;
        for (const Json &element : value)
            texts.append(element.is_null() ? u"null"_qs : jsonValueText(element));
        return texts;
    }
    if (!value.is_string())
        return std::nullopt;
    const QString text = toQString(value);
    if (text.trimmed().startsWith(u'[')) {
        const Json decoded = Json::parse(text.toStdString(), nullptr, false);
        if (decoded.is_discarded() || !decoded.is_array())
            return std::nullopt;
        return parseStringList(decoded);
    }
    QStringList texts;
    for (const QString &piece : text.split(u','))
        if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty())
            texts.append(trimmed);
    return texts;
}

std::optional<GardenType> PublicGardenWithUser::enumFromString(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    for (long long index = 0;; ++index) {
        const std::optional<GardenType> value = GardenTypeExtension::fromIndex(index);
        if (!value)
            return std::nullopt;
        if (gardenTypeName(*value) == *text)
            return value;
    }
}

std::optional<Json> PublicGardenWithUser::parseJsonb(const Json &value, const QString &label)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_object())
        return value;
    if (value.is_array()) {
        Json map = Json::object();
        for (size_t i = 0; i < value.size(); ++i)
            map[std::to_string(i)] = value[i];
        return map;
    }
    if (value.is_string()) {
        const Json decoded = Json::parse(value.get<std::string>(), nullptr, false);
        if (decoded.is_discarded()) {
            logger.error(u"📦 Failed to decode "_qs + label + u" string"_qs, toQString(value));
            return std::nullopt;
        }
        return parseJsonb(decoded, label);
    }
    logger.error(u"📦 Unexpected "_qs + label + u" type: "_qs + QString::fromUtf8(value.type_name()));
    return std::nullopt;
}

PublicGardenWithUser PublicGardenWithUser::fromJson(const Json &row)
{
    requireObject(row, "public garden");
    PublicGardenWithUser garden;
    garden.id = readOptInt(row, "id");
    garden.name = readText(row, "name");
    garden.ownerNickname = readOptText(row, "owner_nickname");
    garden.ownerAvatarUrl = readOptText(row, "owner_avatar_url");
    garden.postalCode = readOptText(row, "postal_code");
    garden.countryCode = readOptText(row, "country_code");
    garden.gardenType = enumFromString(readOptText(row, "garden_type"));
    garden.hardinessZone = readOptInt(row, "hardiness_zone");
    garden.size = readOptInt(row, "size");
    garden.publicVisibility = readText(row, "public_visibility");
    garden.publicDescription = readOptText(row, "public_description");
    garden.coverImageUrl = readOptText(row, "cover_image_url");
    garden.tags = parseStringList(rawValue(row, "tags"));
    garden.speciesList = parseStringList(rawValue(row, "species_list"));
    garden.unlockedAwards = parseStringList(rawValue(row, "unlocked_awards"));
    garden.likesCount = readInt(row, "likes_count");
    garden.viewsCount = readInt(row, "views_count");
    garden.plantCount = readInt(row, "plant_count");
    garden.speciesCount = readInt(row, "species_count");
    garden.layerCount = readInt(row, "layer_count");
    garden.rawGeoData = rawValue(row, "geo_data");
    garden.rawPublicPlants = rawValue(row, "public_plants");
    garden.rawPublicVision = rawValue(row, "public_vision");
    return garden;
}

std::optional<Json> PublicGardenWithUser::cached(std::optional<Json> &cache, const Json &raw, const char *label)
{
    if (!cache)
        cache = parseJsonb(raw, QString::fromLatin1(label));
    return cache;
}

std::optional<Json> PublicGardenWithUser::geoData() const
{
    return cached(m_geoData, rawGeoData, "geo_data");
}

std::optional<Json> PublicGardenWithUser::publicPlants() const
{
    return cached(m_publicPlants, rawPublicPlants, "public_plants");
}

std::optional<Json> PublicGardenWithUser::publicVision() const
{
    return cached(m_publicVision, rawPublicVision, "public_vision");
}

std::optional<CommunityGardenVision> PublicGardenWithUser::vision(VisionReader reader) const
{
    if (!m_vision)
        m_vision = reader(publicVision());
    return *m_vision;
}

} // namespace hortana::domain
