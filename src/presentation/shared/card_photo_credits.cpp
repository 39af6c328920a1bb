// Card-photo credits through a cloud client.
#include "presentation/shared/card_photo_credits.h"

#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/datasources/plant_photo_credit/plant_photo_credit_service.h"

namespace hortana::presentation {

// Fills two function slots with coroutines that each build a short-lived credit service over the
// shared client. Without a client both slots stay empty, and a caller must test them first, since
// calling an empty std::function throws.
CardPhotoCredits CardPhotoCredits::through(std::shared_ptr<infrastructure::CloudService> cloud)
{
    CardPhotoCredits credits;
    if (!cloud)
        return credits;
    // The captured client sits in the closure, not in the coroutine frame, so this stored function
    // has to outlive a task it started.
    credits.cardCredit = [cloud](qint64 id) -> QCoro::Task<domain::PlantCreditPtr> {
        infrastructure::PlantPhotoCreditService service(*cloud);
        co_return co_await service.cardCreditFor(id);
    };
    credits.signedUrl = [cloud](domain::PlantCreditPtr credit) -> QCoro::Task<QString> {
        infrastructure::PlantPhotoCreditService service(*cloud);
        co_return co_await service.signedUrlFor(std::move(credit));
    };
    return credits;
}

} // namespace hortana::presentation
