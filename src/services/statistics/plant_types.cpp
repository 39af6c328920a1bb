// The default plant types.
#include "services/statistics/plant_types.h"

namespace hortana::services {

const QList<PlantType> &defaultPlantTypes()
{
    static const QList<PlantType> types{
        {u"tree"_qs, u"assets/images/Tree.png"_qs, u"B"_qs, u"assets/images/Tree.png"_qs, u"Baum"_qs},
        {u"shrub"_qs, u"assets/images/Shrub.png"_qs, u"S"_qs, u"assets/images/Shrub.png"_qs, u"Strauch"_qs},
        {u"climber"_qs, u"assets/images/Climber.png"_qs, u"K"_qs, u"assets/images/Climber.png"_qs, u"Kletterpflanze"_qs},
        {u"perennial"_qs, u"assets/images/Perennial.png"_qs, u"PP"_qs, u"assets/images/Perennial.png"_qs, u"Staude"_qs},
        {u"herb"_qs, u"assets/images/Annual.png"_qs, u"PA"_qs, u"assets/images/Annual.png"_qs, u"Kraut"_qs},
    };
    return types;
}

const PlantType *plantTypeForGrowTypeKey(const QString &key)
{
    for (const PlantType &type : defaultPlantTypes()) {
        if (type.growTypeKey == key)
            return &type;
    }
    return nullptr;
}

} // namespace hortana::services
