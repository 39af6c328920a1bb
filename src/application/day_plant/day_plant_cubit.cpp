// The day-plant cubit.
#include "application/day_plant/day_plant_cubit.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::application {

// Fetches the plant of the day and emits it as the new state.
QCoro::Task<> DayPlantCubit::load()
{
    QPointer<DayPlantCubit> self(this);
    const domain::Result<domain::DayPlant> dayPlant = co_await m_dayPlants->get();
    // The cubit may be destroyed during the wait, so no member is touched before this check.
    if (!self)
        co_return;
    if (!dayPlant) {
        domain::logger.error(u"Failed to load the plant of the day"_qs, failureName(dayPlant.error()));
        co_return;
    }
    emitState(DayPlantState{*dayPlant});
}

} // namespace hortana::application
