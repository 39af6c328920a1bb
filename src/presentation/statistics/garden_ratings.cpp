// Rating averages for the rating rows.
#include "presentation/statistics/garden_ratings.h"

#include "services/statistics/garden_plant_stats_service.h"

namespace hortana::presentation {

// Collects a plant set's averages per square metre into one map for QML; a null set is treated as
// an empty list.
QVariantMap GardenRatings::averages(GardenPlantSet *plants)
{
    using services::GardenPlantStatsService;
    const QList<domain::GardenPlant> list = plants ? plants->plants() : QList<domain::GardenPlant>{};
    QVariantMap values{{u"edible"_qs, 0.0}, {u"medicinal"_qs, 0.0}, {u"other"_qs, 0.0}, {u"overall"_qs, 0.0}};
    for (const auto &[key, value] : GardenPlantStatsService::getAllAverageRatingsPerM2(list)) {
        // Only the keys preset above are taken over, so other ratings from the service do not
        // reach QML, and a rating it leaves out stays 0.
        if (values.contains(key))
            values[key] = value;
    }
    values[u"nectar"_qs] = GardenPlantStatsService::getAverageNectarPerM2(list);
    values[u"pollen"_qs] = GardenPlantStatsService::getAveragePollenPerM2(list);
    return values;
}

} // namespace hortana::presentation
