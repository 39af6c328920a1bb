// The garden plant dialogs' actions.
#include "presentation/garden_plant/garden_plant_actions.h"

#include "app/navigation/scheduler.h"
#include "presentation/garden_plant/garden_plant_backend.h"
#include "presentation/garden_plant/garden_plant_handle.h"

namespace hortana::presentation {

// Carries out the dialogs' steps through the backend, which is fetched anew on each call, so a
// newly installed one takes effect at once. A removal returns true once its event is sent, without
// waiting for the plant to be gone.
bool GardenPlantActions::removePlant(qint64 gardenPlantId, bool hasId) const
{
    const GardenPlantBackend backend = GardenPlantBackend::current();
    if (!hasId) {
        if (backend.debug)
            backend.debug(u"⏭ A garden plant without id cannot be removed"_qs);
        return false;
    }
    if (!backend.gardens.send)
        return false;
    backend.gardens.send(application::RemoveGardenPlantEvent{gardenPlantId});
    return true;
}

void GardenPlantActions::later(int ms, QJSValue action) const
{
    const GardenPlantBackend backend = GardenPlantBackend::current();
    if (!backend.scheduler || !action.isCallable())
        return;
    // The captured copy keeps the script function alive until the time is up; its result is
    // dropped.
    backend.scheduler->schedule(ms, [action]() mutable { action.call(); });
}

} // namespace hortana::presentation
