// Edible-part choices of the plant search.
#include "domain/search/edibles_list.h"

#include "domain/search/filter_flags.h"

namespace hortana::domain {

nlohmann::ordered_json EdiblesList::toMap() const
{
    return filter_flags::toMap({{"fruit", fruit}, {"seed", seed}, {"sap", sap}, {"bark", bark},
                                {"leaves", leaves}, {"flower", flower}, {"root", root}, {"raw", raw},
                                {"juice", juice}, {"flour", flour}, {"oil", oil}, {"nuts", nuts},
                                {"storage", storage}, {"spices", spices}, {"sugar", sugar},
                                {"stimulants", stimulants}});
}

} // namespace hortana::domain
