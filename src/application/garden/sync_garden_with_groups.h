// A garden whose plants carry their current group ids, read from the local tables before
// a page groups them.
#pragma once

#include "domain/garden/garden.h"
#include "domain/repositories/garden_plant_group_repository.h"

#include <QCoroTask>

namespace hortana::application {

// The garden's plants in their order, each replaced by a copy of the stored record with the
// same id (carrying its group ids) when there is one; on a failed read the garden's own
// plants. The garden's groups are read too, which brings the cloud's groups into the local
// table; a failure there counts as no groups.
[[nodiscard]] QCoro::Task<domain::Garden> syncGardenWithGroups(domain::GardenPlantGroupRepository &groups,
                                                              domain::Garden garden);

} // namespace hortana::application
