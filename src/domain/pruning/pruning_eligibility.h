// Whether the pruning coach applies to a garden plant, and with which tables: the coach
// kind from the species' grow type and edibility, the mode from the plant's age.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/pruning/pruning_coach_kind.h"

namespace hortana::domain {

struct PruningEligibilityResult final
{
    PruningCoachKind kind = PruningCoachKind::none;
    PruningMode mode = PruningMode::young;

    bool operator==(const PruningEligibilityResult &) const = default;
};

// Trees ("B") rated above 6 for edibility (the larger of the user's and the catalogue's
// rating) get the fruit-tree tables, other trees the simple one; shrubs ("S") and
// climbers ("K") the photo-only run; any other grow type none. Young below an age of 10
// years (a stored age wins over the germination year; none counts as 0), else old.
[[nodiscard]] PruningEligibilityResult classifyForPruning(const GardenPlant &gardenPlant, int currentYear);

} // namespace hortana::domain
