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

    enum class Outcome { notPaid, delivered, refunded };
    // True when the paid work reached the user; a throw counts as nothing delivered.
    using PaidWork = std::function<QCoro::Task<bool>()>;
    // Takes `amount`, runs `work`, and gives exactly `amount` back when the work delivered
    // nothing. `balanceChanged` follows the charge and the refund.
    [[nodiscard]] static QCoro::Task<Outcome> payFor(infrastructure::CloudService &cloud, qint64 amount,
                                                     ShortageNotice onShortage,
                                                     std::function<void()> balanceChanged, PaidWork work);
};

} // namespace hortana::services
