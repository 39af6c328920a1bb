// The stand-in pruning classification.
#include "presentation/neighbours/pruning_classification.h"

namespace hortana::presentation {

// Picks pruning guidance from two independent readings: the grow type sets the kind, the age the
// mode. Type B with a rating of 3 gives fullTree, with 2 or none simpleTree; S gives photoOnly,
// and other types keep the result's default kind. Age 9 or unknown is young, 10 is old.
PruningEligibilityResult classifyForPruning(const domain::GardenPlant &gardenPlant, int currentYear)
{
    PruningEligibilityResult result;
    const QString growtype = gardenPlant.plant().growtype().toUpper();
    const std::optional<domain::Number> edibility = gardenPlant.plant().edibility_rating_zd();
    if (growtype == u"B")
        result.kind = edibility && edibility->toDouble() > 2 ? domain::PruningCoachKind::fullTree
                                                             : domain::PruningCoachKind::simpleTree;
    else if (growtype == u"S")
        result.kind = domain::PruningCoachKind::photoOnly;
    const std::optional<qint64> age = gardenPlant.gpAge(currentYear);
    result.mode = age.value_or(0) < 10 ? domain::PruningMode::young : domain::PruningMode::old;
    return result;
}

} // namespace hortana::presentation
