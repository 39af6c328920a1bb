// What the photo identification screen and its result cards need of the app: the
// identification itself, the signed-in user, the catalogue lookup by Latin name, the card
// photo credits, the photo contribution, the garden bloc, the photo preparation, the
// messages, the texts and the clock; a test scene installs its own.
#pragma once

#include "app/navigation/scheduler.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/core/result.h"
#include "domain/core/text_lookup.h"
#include "domain/plant/plant.h"
#include "domain/repositories/plant_identification_repository.h"
#include "presentation/core/app_state_access.h"
#include "services/photos/identification_photo_contribution_service.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

struct PlantIdentificationBackend
{
    std::function<QCoro::Task<domain::Result<domain::IdentificationAnswer>>(QList<domain::IdentificationPhoto>, QString)>
        identify;
    // The signed-in user's id; empty when nobody is signed in.
    std::function<QString()> userId;
    std::function<QCoro::Task<domain::Result<domain::Plant>>(QString)> lookup;
    // The plant's newest card-photo credit (null for none) and its photo's signed address.
    std::function<QCoro::Task<domain::PlantCreditPtr>(qint64)> cardCredit;
    std::function<QCoro::Task<QString>(domain::PlantCreditPtr)> signedUrl;
    // Starts the contribution of the photos to the added garden plant; never waited for.
    std::function<void(domain::GardenPlant, QList<services::IdentificationPhoto>, QString)> contribute;
    GardenBlocAccess gardens;
    // The JPEG bytes sent for one picked photo (its compressed copy); throws on failure.
    std::function<QCoro::Task<QByteArray>(QString)> prepare;
    std::function<void(app::SnackBar)> show;
    domain::TextLookup texts;
    std::shared_ptr<app::Scheduler> scheduler;

    // The installed backend, else the app's.
    [[nodiscard]] static PlantIdentificationBackend current();
    static void install(std::optional<PlantIdentificationBackend> backend);
};

} // namespace hortana::presentation
