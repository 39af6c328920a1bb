// What a community garden card shows of a public garden.
#include "presentation/community/community_garden_values.h"

#include "presentation/shared/zone_frame_colour.h"
#include "services/statistics/garden_type_translations.h"

namespace hortana::presentation {

// Flattens a public garden record into a map of plain values that QML can bind to, replacing most
// missing fields with an empty text or a default. The list function applies the same conversion to
// each garden and keeps their order.
QVariantMap communityGardenCardValues(const domain::PublicGardenWithUser &garden)
{
    // A missing id becomes an invalid QVariant, which callers can tell from a real number. A
    // missing type is named as the open type, while the icon function receives the optional
    // itself. A cover path of blanks becomes empty, and a country code "de" becomes "DE".
    return {
        {u"gardenId"_qs, garden.id ? QVariant(*garden.id) : QVariant()},
        {u"name"_qs, garden.name},
        {u"coverPath"_qs, garden.coverImageUrl.value_or(QString()).trimmed()},
        {u"typeName"_qs, domain::gardenTypeName(garden.gardenType.value_or(domain::GardenType::open))},
        {u"typeIcon"_qs, services::getIconForGardenType(garden.gardenType)},
        {u"zoneColor"_qs, zoneFrameColourName(garden.hardinessZone)},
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
