// The stored forms of the queued garden and garden-plant operations: the row models' maps.
#include "infrastructure/repositories/outbox/pending_operation.h"

#if __has_include("infrastructure/models/garden/garden_plant_model.h")
#include "infrastructure/models/garden/garden_model.h"
#include "infrastructure/models/garden/garden_plant_model.h"
#define HORTANA_HAS_GARDEN_MODELS 1
#endif

namespace hortana::infrastructure {

#ifdef HORTANA_HAS_GARDEN_MODELS

PendingOperation::Json gardenPayload(const domain::Garden &garden)
{
    return GardenModel::fromEntity(garden).toMap();
}

domain::Garden gardenFromPayload(const PendingOperation::Json &payload)
{
    return GardenModel::fromMap(payload).toEntity({});
}

PendingOperation::Json gardenPlantPayload(const domain::GardenPlant &gardenPlant)
{
    return GardenPlantModel::fromEntity(gardenPlant).toMap();
}

domain::GardenPlant gardenPlantFromPayload(const PendingOperation::Json &payload)
{
    return GardenPlantModel::fromMap(payload).toEntity();
}

#else

// Without the garden row models these entries can be neither written nor read: an
// enqueue fails and a stored entry is set aside, never lost.
namespace {
[[noreturn]] void noModels()
{
    throw std::runtime_error("The garden row models are not part of this build");
}
} // namespace

PendingOperation::Json gardenPayload(const domain::Garden &) { noModels(); }
domain::Garden gardenFromPayload(const PendingOperation::Json &) { noModels(); }
PendingOperation::Json gardenPlantPayload(const domain::GardenPlant &) { noModels(); }
domain::GardenPlant gardenPlantFromPayload(const PendingOperation::Json &) { noModels(); }

#endif

} // namespace hortana::infrastructure
