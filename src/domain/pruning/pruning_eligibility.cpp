// The pruning coach's classification of a garden plant.
#include "domain/pruning/pruning_eligibility.h"

#include <algorithm>
#include <cmath>

namespace hortana::domain {

namespace {

// Trees rated above this get the fruit-tree tables.
constexpr double fullTreeRating = 6.0;
// From this age on a plant is pruned as an old one.
constexpr qint64 oldAge = 10;

// A missing rating, or one that is no finite number, counts as 0.
double ratingOf(const std::optional<Number> &rating)
{
    if (!rating)
        return 0.0;
    const double value = rating->toDouble();
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

PruningEligibilityResult classifyForPruning(const GardenPlant &gardenPlant, int currentYear)
{
    PruningEligibilityResult result;
    const Plant &plant = gardenPlant.plant();
    const QString growtype = plant.growtype().toUpper();
    if (growtype == u"B") {
        const double rating = std::max(ratingOf(plant.edibility_rating_user()), ratingOf(plant.edibility_rating_zd()));
        result.kind = rating > fullTreeRating ? PruningCoachKind::fullTree : PruningCoachKind::simpleTree;
    } else if (growtype == u"S" || growtype == u"K") {
        result.kind = PruningCoachKind::photoOnly;
    }
    // A germination year in the future gives a negative age: young.
    result.mode = gardenPlant.gpAge(currentYear).value_or(0) < oldAge ? PruningMode::young : PruningMode::old;
    return result;
}

} // namespace hortana::domain
