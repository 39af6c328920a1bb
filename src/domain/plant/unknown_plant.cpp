// The placeholder plant.
#include "domain/plant/unknown_plant.h"

namespace hortana::domain {

const Plant &unknownPlant()
{
    static const Plant plant(0, u"Unknown"_qs, u"nix logos"_qs);
    return plant;
}

} // namespace hortana::domain
