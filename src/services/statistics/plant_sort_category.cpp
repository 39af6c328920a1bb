// Texts and pictures of the catalogue sort categories.
#include "services/statistics/plant_sort_category.h"

namespace hortana::services {

using domain::Plant;

const std::array<PlantSortCategory, 14> &allPlantSortCategories()
{
    using C = PlantSortCategory;
    static constexpr std::array<C, 14> all{C::overall,  C::edible,        C::medicinal, C::other,  C::height,
                                           C::width,    C::growrate,      C::max_age,   C::soilfertility,
                                           C::nectar,   C::pollen,        C::cal_pro_g, C::cal_pro_m2, C::kwh_pro_rm};
    return all;
}

QString plantSortCategoryName(PlantSortCategory category)
{
    static const std::array<QString, 14> names{
        u"overall"_qs, u"edible"_qs, u"medicinal"_qs,     u"other"_qs,  u"height"_qs, u"width"_qs,     u"growrate"_qs,
        u"max_age"_qs, u"soilfertility"_qs, u"nectar"_qs, u"pollen"_qs, u"cal_pro_g"_qs, u"cal_pro_m2"_qs, u"kwh_pro_rm"_qs};
    return names[size_t(category)];
}

QString sortCategoryLabel(PlantSortCategory category)
{
    static const std::array<QString, 14> keys{
        u"tSORT_OVERALL"_qs, u"tSORT_EDIBLE"_qs,        u"tSORT_MEDICINAL"_qs, u"tSORT_OTHER"_qs,
        u"tSORT_HEIGHT"_qs,  u"tSORT_WIDTH"_qs,         u"tSORT_GROWRATE"_qs,  u"tSORT_MAXAGE"_qs,
        u"tSORT_SOILFERTILITY"_qs, u"tSORT_NECTAR"_qs,  u"tSORT_POLLEN"_qs,    u"tSORT_CAL_PRO_G"_qs,
        u"tSORT_CAL_PRO_M2"_qs, u"tSORT_KWH_PRO_RM"_qs};
    return keys[size_t(category)];
}

QString sortCategoryRatingText(PlantSortCategory category, const Plant &plant)
{
    using C = PlantSortCategory;
    switch (category) {
    case C::overall: return plant.getOverallRating();
    case C::edible: return plant.getEdibleRating();
    case C::medicinal: return plant.getMedicinalRating();
    case C::other: return plant.getOtheruseRating();
    case C::height: return plant.height().toText();
    case C::width: return plant.width().toText();
    case C::growrate: return QString::number(plant.growrate());
    case C::max_age: return QString::number(plant.age_max());
    case C::soilfertility: return QString::number(plant.soilfertility());
    case C::nectar: return QString::number(plant.nectar().value_or(0));
    case C::pollen: return QString::number(plant.pollen().value_or(0));
    case C::cal_pro_g: return plant.cal_per_g().value_or(QString());
    case C::cal_pro_m2: return plant.kcal_per_m2().value_or(QString());
    case C::kwh_pro_rm: return plant.getKwhPerRmText();
    }
    return QString();
}

QString sortCategoryPlantIconPath(PlantSortCategory category, const Plant &plant)
{
    using C = PlantSortCategory;
    switch (category) {
    case C::overall: return u"assets/images/star.png"_qs;
    case C::edible: return u"assets/images/mouth.png"_qs;
    case C::medicinal: return u"assets/images/heart.png"_qs;
    case C::other: return u"assets/images/hands.png"_qs;
    case C::height:
    case C::width: return u"assets/images/heightAvatar.png"_qs;
    case C::growrate: return plant.getGrowRateImg();
    case C::max_age: return u"assets/images/treeage.png"_qs;
    case C::soilfertility: return u"assets/images/circle_loam.png"_qs;
    case C::nectar:
    case C::pollen: return u"assets/images/honeyicon.png"_qs;
    case C::cal_pro_g:
    case C::cal_pro_m2: return u"assets/images/fruit.png"_qs;
    case C::kwh_pro_rm: return u"assets/images/firewoodicon.png"_qs;
    }
    return QString();
}

} // namespace hortana::services
