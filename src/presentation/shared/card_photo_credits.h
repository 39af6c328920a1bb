// A catalogue plant's card-photo credit and the signed address of the credited photo, through
// a cloud client, for the pages that show a plant without photos by its credited one.
#pragma once

#include "domain/plant/plant_photo_credit.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

struct CardPhotoCredits final
{
    // The plant's newest card-photo credit; null for none or on an error.
    std::function<QCoro::Task<domain::PlantCreditPtr>(qint64)> cardCredit;
    // The credited photo's signed address; empty when it cannot be signed.
    std::function<QCoro::Task<QString>(domain::PlantCreditPtr)> signedUrl;

    // Both through `cloud`, which they keep; neither without one.
    [[nodiscard]] static CardPhotoCredits through(std::shared_ptr<infrastructure::CloudService> cloud);
};

} // namespace hortana::presentation
