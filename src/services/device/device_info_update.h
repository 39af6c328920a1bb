// Once per launch, the facts of this installation on the signed-in user's
// cloud record: device information, push choice, visit time, version and
// system language. This desktop has no push subscription, so the subscription
// ids of the record are neither read nor written.
#pragma once

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QString>

#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

struct DeviceFacts
{
    nlohmann::ordered_json deviceInfo = nlohmann::ordered_json::object();
    std::optional<bool> pushOptIn;
    QString appVersion;
    // The system's language subtag as the platform reports it.
    QString languageCode;
};

// `code` with the deprecated subtags of the IANA registry replaced by their preferred ones.
[[nodiscard]] QString preferredLanguageSubtag(const QString &code);

// The one update of "users"; without a session nothing is sent. Never throws.
QCoro::Task<> updateDeviceInfoAndPushOptIn(infrastructure::CloudService &cloud, DeviceFacts facts);

} // namespace hortana::services
