// Shop coupons: redeeming Mossbits through the coupon edge function and the
// signed-in user's coupon history.
#pragma once

#include "domain/repositories/coupon_repository.h"
#include "domain/core/map_reader.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::infrastructure {

class CouponRepositorySupabaseImpl final : public domain::CouponRepository
{
public:
    static constexpr auto functionName = "app-coupons-quill-mere";

    // `defaultShopUrl` is the installation's shop page, given when an answer names none.
    CouponRepositorySupabaseImpl(CloudService &cloud, QString defaultShopUrl)
        : m_cloud(cloud)
        , m_defaultShopUrl(std::move(defaultShopUrl))
    {
    }

    [[nodiscard]] QCoro::Task<QList<domain::CouponReward>> getHistory() override;
    [[nodiscard]] QCoro::Task<domain::CouponRedeemResult> redeem(int tier) override;

    // An answer's data as a map: maps as they are, a text holding a JSON
    // object parsed, anything else the empty map.
    [[nodiscard]] static domain::Json decode(const domain::Json &data);
    // Maps a status and decoded answer; `defaultShopUrl` when it names no shop.
    // Throws domain::MapReadError on a value of the wrong type.
    [[nodiscard]] static domain::CouponRedeemResult parseResult(int status, const domain::Json &data,
                                                                const QString &defaultShopUrl);

private:
    CloudService &m_cloud;
    QString m_defaultShopUrl;
};

} // namespace hortana::infrastructure
