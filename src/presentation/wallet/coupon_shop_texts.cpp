// The coupon shop's rule-bound texts.
#include "presentation/wallet/coupon_shop_texts.h"

#include "services/text/locale_format.h"

#include <QTimeZone>

#include <algorithm>

namespace hortana::presentation {

// Computes the shop's texts purely from the arguments, with no state between calls. Durations and
// dates come back ready to show, while a refusal comes back as a translation key with its
// arguments, which the caller still has to translate.
QString formatDuration(qint64 seconds)
{
    const qint64 total = std::max<qint64>(0, seconds);
    const qint64 hours = total / 3600;
    // 3725 s leave 125 s after the full hour, so 2 minutes and 5 seconds: "1:02:05".
    const qint64 minutes = (total % 3600) / 60;
    const qint64 rest = total % 60;
    const QString mmss = u"%1:%2"_qs.arg(minutes, 2, 10, QChar(u'0')).arg(rest, 2, 10, QChar(u'0'));
    return hours > 0 ? QString::number(hours) + u':' + mmss : mmss;
}

CouponErrorMessage couponErrorMessage(const QString &errorKey, std::optional<qint64> current,
                                      std::optional<qint64> needed)
{
    if (errorKey == u"insufficient") {
        const qint64 have = current.value_or(0);
        const qint64 need = needed.value_or(0);
        // A balance of 300 against a need of 500 gives missing 200. A balance already above the
        // need gives 0, not a negative amount.
        return {u"tCOUPON_ERROR_INSUFFICIENT"_qs,
                {{u"missing"_qs, std::max<qint64>(0, need - have)}, {u"current"_qs, have}, {u"needed"_qs, need}}};
    }
    if (errorKey == u"auth")
        return {u"tCOUPON_ERROR_AUTH"_qs, {}};
    if (errorKey == u"network")
        return {u"tCOUPON_ERROR_NETWORK"_qs, {}};
    if (errorKey == u"woocommerce")
        return {u"tCOUPON_ERROR_WOOCOMMERCE"_qs, {}};
    return {u"tCOUPON_ERROR_GENERIC"_qs, {}};
}

// An empty language is formatted as English.
QString couponDate(const QDateTime &createdAtUtc, const QString &language)
{
    // The day as stored, not as the local clock would move it across midnight.
    return services::LocaleFormat::format(createdAtUtc, u"yMd"_qs, language.isEmpty() ? u"en"_qs : language,
                                          QTimeZone::utc());
}

} // namespace hortana::presentation
