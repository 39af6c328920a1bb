// The coupon shop's texts that follow rules: the cooldown's clock, the message of each
// refusal and the date a coupon was bought.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

struct CouponErrorMessage
{
    QString key;
    QVariantMap args;
    bool operator==(const CouponErrorMessage &) const = default;
};

// "m:ss" below an hour (minutes with two digits too: 65 s read "01:05"), "h:mm:ss" from it.
[[nodiscard]] QString formatDuration(qint64 seconds);

// The message of a refusal's key: "insufficient" with what is missing (needed − current,
// never below 0), the current balance and the needed amount, an absent amount counting as 0;
// "auth", "network" and "woocommerce" their own; any other key the generic message.
[[nodiscard]] CouponErrorMessage couponErrorMessage(const QString &errorKey, std::optional<qint64> current,
                                                    std::optional<qint64> needed);

// The day a coupon was bought, from its stored UTC time, in the language's numeric date
// ("14.3.2026" in German, "3/14/2026" in English).
[[nodiscard]] QString couponDate(const QDateTime &createdAtUtc, const QString &language);

} // namespace hortana::presentation
