// The stored visibility of the garden planning guide.
#include "services/statistics/garden_planning_visibility_service.h"

namespace hortana::services {

QCoro::Task<bool> GardenPlanningVisibilityService::isVisible() const
{
    const bool hidden = m_store.getBool(hiddenKey).value_or(false);
    co_return !hidden;
}

QCoro::Task<bool> GardenPlanningVisibilityService::hide()
{
    return m_store.setBoolAsync(hiddenKey, true);
}

QCoro::Task<bool> GardenPlanningVisibilityService::showAgain()
{
    return m_store.setBoolAsync(hiddenKey, false);
}

} // namespace hortana::services
