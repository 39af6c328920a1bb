// Garden type names as translation keys, and their icons.
#include "services/statistics/garden_type_translations.h"

namespace hortana::services {

using domain::GardenType;

const QList<std::pair<GardenType, QString>> &gardenTypeTranslations()
{
    static const QList<std::pair<GardenType, QString>> keys{
        {GardenType::snack, u"tGARDEN_TYPE_SNACK"_qs},
        {GardenType::market, u"tGARDEN_TYPE_MARKET"_qs},
        {GardenType::open, u"tGARDEN_TYPE_OPEN"_qs},
        {GardenType::private_, u"tGARDEN_TYPE_PRIVATE"_qs},
        {GardenType::public_, u"tGARDEN_TYPE_PUBLIC"_qs},
        {GardenType::community, u"tGARDEN_TYPE_COMMUNITY"_qs},
        {GardenType::herbal, u"tGARDEN_TYPE_HERBAL"_qs},
        {GardenType::agroforest, u"tGARDEN_TYPE_AGROFOREST"_qs},
        {GardenType::forestgarden, u"tGARDEN_TYPE_FORESTGARDEN"_qs},
        {GardenType::woods, u"tGARDEN_TYPE_WOODS"_qs},
        {GardenType::winter, u"tGARDEN_TYPE_WINTER"_qs},
        {GardenType::indoor, u"tGARDEN_TYPE_INDOOR"_qs},
        {GardenType::front, u"tGARDEN_TYPE_FRONT"_qs},
    };
    return keys;
}

QString getTranslationForGardenType(const std::optional<GardenType> &type)
{
    if (type) {
        for (const auto &[value, key] : gardenTypeTranslations()) {
            if (value == *type)
                return key;
        }
    }
    return QStringLiteral("tUNKNOWN");
}

QString getIconForGardenType(const std::optional<GardenType> &type)
{
    switch (type.value_or(GardenType::open)) {
    case GardenType::open: return u"yard"_qs;
    case GardenType::private_: return u"home"_qs;
    case GardenType::snack: return u"shopping_basket"_qs;
    case GardenType::market: return u"storefront"_qs;
    case GardenType::agroforest: return u"agriculture"_qs;
    case GardenType::front: return u"house_siding"_qs;
    case GardenType::public_: return u"public"_qs;
    case GardenType::winter: return u"ac_unit"_qs;
    case GardenType::indoor: return u"roofing"_qs;
    case GardenType::herbal: return u"eco"_qs;
    case GardenType::woods: return u"forest"_qs;
    case GardenType::forestgarden: return u"nature_people"_qs;
    case GardenType::community: return u"groups"_qs;
    }
    return u"yard"_qs;
}

} // namespace hortana::services
