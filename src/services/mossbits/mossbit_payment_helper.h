// Charging a feature's price to the signed-in user's Mossbit balance before an
// AI or voice call, and giving it back when the call fails. Both go through
// the back end's atomic procedures: a concurrent change of the balance is
// never lost, the balance never goes below zero, and a refund returns only
// what one earlier payment took.
#pragma once

#include <QCoroTask>

#include <functional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

class MossbitPaymentHelper final
{
public:
    // Shows "tNOT_ENOUGH_MOSSBITS" while the calling screen is still there.
    using ShortageNotice = std::function<void()>;

    // True when `amount` was taken from the balance.
    [[nodiscard]] static QCoro::Task<bool> pay(infrastructure::CloudService &cloud, qint64 amount,
                                               ShortageNotice onShortage = {});
    // Gives back the caller's latest unrefunded payment of `amount`; failures are only logged.
    [[nodiscard]] static QCoro::Task<> refund(infrastructure::CloudService &cloud, qint64 amount);
};

} // namespace hortana::services
