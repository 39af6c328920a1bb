// The planning tools' plant types.
#include "domain/plant/plant_type.h"

namespace hortana::domain {

const QList<PlantType> &PlantType::defaultPlantTypes()
{
    static const QList<PlantType> types = {
        {u"tree"_qs, u"assets/images/Tree.png"_qs, u"B"_qs, u"Baum"_qs, u"assets/planning/treeevergreen.png"_qs},
        {u"shrub"_qs, u"assets/images/Shrub.png"_qs, u"S"_qs, u"Strauch"_qs, u"assets/planning/shrubevergreen.png"_qs},
        {u"climber"_qs, u"assets/images/Climber.png"_qs, u"K"_qs, u"Kletterpflanze"_qs,
         u"assets/planning/climberevergreen.png"_qs},
        {u"perennial"_qs, u"assets/images/Perennial.png"_qs, u"PP"_qs, u"Staude"_qs,
         u"assets/planning/perennialevergreen.png"_qs},
        {u"herb"_qs, u"assets/images/Annual.png"_qs, u"PA"_qs, u"Kraut"_qs, u"assets/planning/perennialevergreen.png"_qs},
    };
    return types;
}

const PlantType &PlantType::fromGrowType(const QString &growtype)
{
    QString key = growtype.trimmed().toUpper();
    if (key == u"PB")
        key = u"PA"_qs;
    else if (key == u"P")
        key = u"PP"_qs;
    const QList<PlantType> &types = defaultPlantTypes();
    for (const PlantType &type : types) {
        if (type.growtype == key)
            return type;
    }
    return types[3];
}

} // namespace hortana::domain
