// The Mossbit purchases in the container: the custom avatar and the coupons.
#pragma once

#include "app/di/service_locator.h"

#include <QString>

#include <memory>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// `shopUrl`: the installation's shop page for coupon answers that name none.
void registerRewardPurchases(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud,
                             QString shopUrl);

} // namespace hortana::app
