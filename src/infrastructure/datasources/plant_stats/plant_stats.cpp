// Plant statistics reads.
#include "infrastructure/datasources/plant_stats/plant_stats.h"

#include "infrastructure/cloud/cloud_service.h"

#include <stdexcept>

namespace hortana::infrastructure {

using domain::Json;

namespace {

// Drives the loop in plantStatsOf: a key listed here appears in each result, with 0 when the row
// lacks it.
constexpr const char *Counters[] = {"in_gardens",     "in_unique_gardens",      "by_users",
                                    "plant_events",   "plant_ratings",          "rank_in_gardens",
                                    "rank_in_unique_gardens", "rank_by_users", "rank_in_events"};

} // namespace

// Gives a fixed shape whatever the row holds: a row that is not an object, null included, yields
// zero for each counter and an empty nickname list.
Json plantStatsOf(const Json &row)
{
    Json stats = Json::object();
    for (const char *key : Counters) {
        // A counter that is present is copied without checking its kind; only the nicknames below
        // are checked.
        const Json *value = row.is_object() ? domain::presentValue(row, key) : nullptr;
        stats[key] = value ? *value : Json(0);
    }
    Json nicknames = Json::array();
    if (const Json *value = row.is_object() ? domain::presentValue(row, "nicknames") : nullptr) {
        // Missing nicknames are accepted as an empty list, but a present value of the wrong kind,
        // or a single entry that is not text, fails the whole call.
        if (!value->is_array())
            throw std::runtime_error("nicknames: a list of texts is required");
        for (const Json &name : *value) {
            if (!name.is_string())
                throw std::runtime_error("nicknames: a list of texts is required");
            nicknames.push_back(name);
        }
    }
    stats["nicknames"] = std::move(nicknames);
    return stats;
}

QCoro::Task<Json> fetchPlantStats(CloudService &cloud, qint64 plantId)
{
    CloudQuery query = CloudQuery::from(u"plant_analytics_view"_qs).select().eq(u"plant_id"_qs, plantId);
    const std::optional<Json> row = co_await cloud.maybeSingle(std::move(query));
    // A plant with no row becomes a null Json, which plantStatsOf turns into the all-zero result,
    // so callers need no separate case for it.
    co_return plantStatsOf(row.value_or(Json()));
}

// Rows are passed on as received, without the zero filling of plantStatsOf, so a counter can be
// missing or null here. One row that is not an object fails the whole read.
QCoro::Task<QList<Json>> fetchTopPlantStats(CloudService &cloud)
{
    CloudQuery query = CloudQuery::from(u"plant_analytics_view"_qs).select();
    const Json rows = co_await cloud.list(std::move(query));
    QList<Json> list;
    for (const Json &row : rows) {
        if (!row.is_object())
            throw std::runtime_error("plant_analytics_view: a row is not an object");
        list.append(row);
    }
    co_return list;
}

} // namespace hortana::infrastructure
