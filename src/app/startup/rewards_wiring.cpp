// The Mossbit purchases in the container.
#include "app/startup/rewards_wiring.h"

#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/avatar/avatar_repository_supabase_impl.h"
#include "infrastructure/repositories/coupon/coupon_repository_supabase_impl.h"
#include "services/images/image_compression_helper.h"

namespace hortana::app {

void registerRewardPurchases(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud,
                             QString shopUrl)
{
    if (!cloud)
        return;
    services.registerLazySingleton<domain::AvatarRepository>([cloud](ServiceLocator &) {
        // The picked picture goes up as a small JPEG made in the temporary folder.
        auto compress = [](const QString &source, int edge, int limitKb, int minWidth, int minHeight) {
            return hortana::services::ImageCompressionHelper().compressImage(source, edge, limitKb, minWidth, minHeight);
        };
        // The container keeps the cloud as long as the repository.
        return std::shared_ptr<domain::AvatarRepository>(std::make_shared<infrastructure::AvatarRepositorySupabaseImpl>(
            *cloud, std::move(compress)));
    });
    services.registerLazySingleton<domain::CouponRepository>([cloud, shopUrl](ServiceLocator &) {
        return std::shared_ptr<domain::CouponRepository>(
            std::make_shared<infrastructure::CouponRepositorySupabaseImpl>(*cloud, shopUrl));
    });
}

} // namespace hortana::app
