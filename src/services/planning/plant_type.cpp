// The fixed plant-type list and the plant type of a growtype code.
#include "services/planning/plant_type.h"

#include "services/statistics/garden_plant_stats_service.h"

#include <array>

namespace hortana::services {

// Supplies five shared plant types and maps a growtype code to one of them. The entries live in a
// function-local static array and callers get pointers or references into it, so one address
// stands for one type throughout. fromGrowType turns the code into a category key and searches
// this list for it.
const QList<const PlantType *> &defaultPlantTypes()
{
    // The herb has no symbol of its own: it shares the perennial's.
    static const std::array<PlantType, 5> types{{
        {u"tree"_qs, u"assets/images/Tree.png"_qs, u"B"_qs, u"Baum"_qs, u"assets/planning/treeevergreen.png"_qs},
        {u"shrub"_qs, u"assets/images/Shrub.png"_qs, u"S"_qs, u"Strauch"_qs, u"assets/planning/shrubevergreen.png"_qs},
        {u"climber"_qs, u"assets/images/Climber.png"_qs, u"K"_qs, u"Kletterpflanze"_qs,
         u"assets/planning/climberevergreen.png"_qs},
        {u"perennial"_qs, u"assets/images/Perennial.png"_qs, u"PP"_qs, u"Staude"_qs,
         u"assets/planning/perennialevergreen.png"_qs},
        {u"herb"_qs, u"assets/images/Annual.png"_qs, u"PA"_qs, u"Kraut"_qs,
         u"assets/planning/perennialevergreen.png"_qs},
    }};
    static const QList<const PlantType *> list{&types[0], &types[1], &types[2], &types[3], &types[4]};
    return list;
}

const PlantType &PlantType::fromGrowType(const QString &growtype)
{
    const QString key = GardenPlantStatsService::growtypeCategoryKey(growtype);
    const PlantType *perennial = nullptr;
    for (const PlantType *type : defaultPlantTypes()) {
        if (type->growtypeKey == key)
            return *type;
        // Remembered in passing as the fallback, so an unlisted key needs no second search.
        if (!perennial && type->growtypeKey == u"PP")
            perennial = type;
    }
    // Not null only because the fixed list has an entry with key "PP"; the list must keep one.
    return *perennial;
}

} // namespace hortana::services
