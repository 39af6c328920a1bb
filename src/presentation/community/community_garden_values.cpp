// What a community garden card shows of a public garden.
#include "presentation/community/community_garden_values.h"

#include "domain/plant/hardiness_zone_color.h"
#include "services/statistics/garden_type_translations.h"

#include <QColor>

namespace hortana::presentation {

namespace {

// Zones without a colour of their own (0, 14, none) get black at 30 %.
QString zoneBorderColour(const std::optional<qint64> &zone)
{
    const std::optional<quint32> argb = zone ? domain::hardinessZoneColor(*zone) : std::nullopt;
    return argb ? QColor::fromRgba(*argb).name(QColor::HexArgb) : QColor::fromRgbF(0, 0, 0, 0.3).name(QColor::HexArgb);
}

} // namespace

QVariantMap communityGardenCardValues(const domain::PublicGardenWithUser &garden)
{
    return {
        {u"gardenId"_qs, garden.id ? QVariant(*garden.id) : QVariant()},
        {u"name"_qs, garden.name},
        {u"coverPath"_qs, garden.coverImageUrl.value_or(QString()).trimmed()},
        {u"typeName"_qs, domain::gardenTypeName(garden.gardenType.value_or(domain::GardenType::open))},
        {u"typeIcon"_qs, services::getIconForGardenType(garden.gardenType)},
        {u"zoneColor"_qs, zoneBorderColour(garden.hardinessZone)},
        {u"countryCode"_qs, garden.countryCode.value_or(QString()).toUpper()},
        {u"postalCode"_qs, garden.postalCode.value_or(QString())},
        {u"ownerNickname"_qs, garden.ownerNickname.value_or(QString())},
        {u"plantCount"_qs, garden.plantCount},
        {u"speciesCount"_qs, garden.speciesCount},
        {u"layerCount"_qs, garden.layerCount},
        {u"awardCount"_qs, garden.unlockedAwards ? garden.unlockedAwards->size() : 0},
        {u"viewsCount"_qs, garden.viewsCount},
        {u"likesCount"_qs, garden.likesCount},
    };
}

QVariantList communityGardenCardList(const QList<domain::PublicGardenWithUser> &gardens)
{
    QVariantList list;
    list.reserve(gardens.size());
    for (const domain::PublicGardenWithUser &garden : gardens)
        list.append(communityGardenCardValues(garden));
    return list;
}

} // namespace hortana::presentation
