// One event of a referral, such as a referred user's sign-up.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::domain {

struct ReferralEvent
{
    qint64 id = 0;
    QString referrerId;
    QString referredUserId;
    QString eventType; // "signup" for a referred user's sign-up, "tier_purchase" for a plan bought
    std::optional<QString> tier; // the plan tier of a purchase
    qint64 mossbitsAwardedReferrer = 0;
    qint64 mossbitsAwardedReferred = 0;
    QDateTime createdAt; // UTC

    [[nodiscard]] bool operator==(const ReferralEvent &) const = default;
};

} // namespace hortana::domain
