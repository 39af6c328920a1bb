// The plant search as one request on the cloud table "plants", in the REST
// filter syntax: always-sent ranges and flags, optional lists and months.
#pragma once

#include "domain/search/search_filter_plants.h"
#include "infrastructure/cloud/cloud_query.h"

namespace hortana::infrastructure {

// The filtered read of every column, unsent and without an order.
[[nodiscard]] CloudQuery buildFilteredQuery(const domain::SearchFilterPlants &filter);

// The four alternatives that find month `month` as a whole element of the
// column's comma-separated list, as or-expression items.
[[nodiscard]] QStringList buildMonthMatch(const QString &column, int month);

} // namespace hortana::infrastructure
