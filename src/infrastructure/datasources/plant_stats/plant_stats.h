// How the community uses a plant, read from the cloud's plant analytics view.
#pragma once

#include "domain/core/map_reader.h"

#include <QCoroTask>

namespace hortana::infrastructure {

class CloudService;

// The ten keys in_gardens, in_unique_gardens, by_users, plant_events,
// plant_ratings, rank_in_gardens, rank_in_unique_gardens, rank_by_users,
// rank_in_events (as the view gives them, 0 when missing) and nicknames (a
// list of texts). A plant without a row gives zeros. Throws on a failed
// request, several rows or nicknames that are not a list of texts.
[[nodiscard]] QCoro::Task<domain::Json> fetchPlantStats(CloudService &cloud, qint64 plantId);

// Every row of the view with all its columns, unordered; throws on failure.
[[nodiscard]] QCoro::Task<QList<domain::Json>> fetchTopPlantStats(CloudService &cloud);

// The ten-key map of one view row (null for none).
[[nodiscard]] domain::Json plantStatsOf(const domain::Json &row);

} // namespace hortana::infrastructure
