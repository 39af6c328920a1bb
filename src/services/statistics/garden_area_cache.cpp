// The per-garden area summaries.
#include "services/statistics/garden_area_cache.h"

namespace hortana::services {

void GardenAreaCache::put(qint64 gardenId, GardenAreaSummary summary)
{
    m_summaries.insert(gardenId, std::move(summary));
}

std::optional<GardenAreaSummary> GardenAreaCache::summaryOf(qint64 gardenId) const
{
    const auto it = m_summaries.constFind(gardenId);
    if (it == m_summaries.cend())
        return std::nullopt;
    return *it;
}

std::optional<double> GardenAreaCache::plantableAreaOf(qint64 gardenId) const
{
    const auto it = m_summaries.constFind(gardenId);
    if (it == m_summaries.cend())
        return std::nullopt;
    return it->plantableArea();
}

double GardenAreaCache::referenceArea(const domain::Garden &garden) const
{
    if (garden.id()) {
        if (const auto area = plantableAreaOf(*garden.id()))
            return *area;
    }
    return double(garden.fields().size.value_or(0));
}

double GardenAreaCache::remainingMeadowFor(const domain::Garden &garden) const
{
    if (garden.id()) {
        const auto it = m_summaries.constFind(*garden.id());
        if (it != m_summaries.cend())
            return it->remainingMeadow();
    }
    return GardenAreaSummary::from(garden.gardenPlants(), garden.fields().size, {}).remainingMeadow();
}

} // namespace hortana::services
