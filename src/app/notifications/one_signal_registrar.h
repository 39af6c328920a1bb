// Stores this device's push-subscription id on the signed-in user's record,
// when the device has one (a desktop has none).
#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

// How a registration ended; `error` says why it failed.
struct PushIdRegistration
{
    enum class Outcome { stored, alreadyStored, noSubscription, failed };
    Outcome outcome = Outcome::failed;
    QString error;
};

class OneSignalRegistrar final
{
public:
    // The device's push-subscription id, none when it has no subscription.
    using SubscriptionId = std::function<std::optional<QString>()>;

    OneSignalRegistrar(std::shared_ptr<infrastructure::CloudService> cloud, SubscriptionId subscriptionId = {});

    // Appends the id to users."one_signal_player_ids" of `userId` when it is
    // missing there; failures are logged and answered, never thrown.
    QCoro::Task<PushIdRegistration> registerPlayer(QString userId);

private:
    std::shared_ptr<infrastructure::CloudService> m_cloud;
    SubscriptionId m_subscriptionId;
};

} // namespace hortana::app
