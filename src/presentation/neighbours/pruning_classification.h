// Stand-in for the pruning coach's classification of a garden plant, until the pruning
// coach feature builds it: the coach kind from the species' grow type and edibility
// rating, the mode from the plant's age.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/pruning/pruning_coach_kind.h"

namespace hortana::presentation {

struct PruningEligibilityResult
{
    domain::PruningCoachKind kind = domain::PruningCoachKind::none;
    domain::PruningMode mode = domain::PruningMode::young;
};

// Trees: a full coach when their fruit is rated above 2, else the simple one; shrubs:
// photo guidance only; anything else none. Young below 10 years, else old.
[[nodiscard]] PruningEligibilityResult classifyForPruning(const domain::GardenPlant &gardenPlant, int currentYear);

} // namespace hortana::presentation
