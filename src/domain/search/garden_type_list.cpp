// Garden-type choices of the plant search.
#include "domain/search/garden_type_list.h"

#include "domain/search/filter_flags.h"

namespace hortana::domain {

using filter_flags::addCodeIf;

QStringList GardenTypeList::asList() const
{
    QStringList codes;
    addCodeIf(codes, gardentype_snack, "Na");
    addCodeIf(codes, gardentype_house, "Ha");
    addCodeIf(codes, gardentype_forestgarden, "Fg");
    addCodeIf(codes, gardentype_agroforst, "Af");
    addCodeIf(codes, gardentype_forest, "Wo");
    addCodeIf(codes, gardentype_wintergarden, "Wi");
    addCodeIf(codes, gardentype_indoor, "In");
    addCodeIf(codes, gardentype_roof, "Dg");
    return codes;
}

nlohmann::ordered_json GardenTypeList::toMap() const
{
    return filter_flags::toMap({{"gardentype_snack", gardentype_snack},
                                {"gardentype_house", gardentype_house},
                                {"gardentype_forestgarden", gardentype_forestgarden},
                                {"gardentype_agroforst", gardentype_agroforst},
                                {"gardentype_forest", gardentype_forest},
                                {"gardentype_wintergarden", gardentype_wintergarden},
                                {"gardentype_indoor", gardentype_indoor},
                                {"gardentype_roof", gardentype_roof}});
}

} // namespace hortana::domain
