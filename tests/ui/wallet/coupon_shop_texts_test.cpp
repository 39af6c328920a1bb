// The coupon shop's rule-bound texts: the cooldown's clock, the message each refusal of
// the coupon function maps to, and the numeric purchase date per language.
#include "presentation/wallet/coupon_shop_texts.h"

#include <gtest/gtest.h>

using namespace hortana;
using presentation::CouponErrorMessage;

TEST(CouponShopTexts, DurationShowsHoursOnlyFromOneHour)
{
    // Minutes and seconds have two digits and hours are not padded: 7384 is 2 * 3600 + 3 * 60 + 4
    // and shows as 2:03:04. The pair 3600 and 3599 marks the step where the hours appear, and a
    // cooldown already over, such as -5, shows as 00:00.
    const struct
    {
        qint64 seconds;
        const char16_t *shown;
    } cases[] = {{3600, u"1:00:00"}, {3599, u"59:59"}, {65, u"01:05"}, {0, u"00:00"}, {3000, u"50:00"},
                 {7384, u"2:03:04"}, {-5, u"00:00"}};
    for (const auto &c : cases)
        EXPECT_EQ(presentation::formatDuration(c.seconds), QString::fromUtf16(c.shown)) << c.seconds;
}

TEST(CouponShopTexts, EachRefusalKeyHasItsMessage)
{
    // The arguments the insufficient text is filled with. The map is compared as a whole, so a
    // renamed or additional key fails the test.
    const auto amounts = [](qint64 missing, qint64 current, qint64 needed) {
        return QVariantMap{{u"missing"_qs, missing}, {u"current"_qs, current}, {u"needed"_qs, needed}};
    };
    // The missing amount is needed less current, here 1200 - 700 = 500. Keys must match exactly:
    // woocommerce has a message of its own, while woocommerce_failed falls to the generic one, as
    // does the empty key.
    const struct
    {
        const char16_t *errorKey;
        std::optional<qint64> current;
        std::optional<qint64> needed;
        CouponErrorMessage expected;
    } cases[] = {
        {u"insufficient", 700, 1200, {u"tCOUPON_ERROR_INSUFFICIENT"_qs, amounts(500, 700, 1200)}},
        // An absent amount counts as 0; more than needed never shows a negative gap.
        {u"insufficient", std::nullopt, 1200, {u"tCOUPON_ERROR_INSUFFICIENT"_qs, amounts(1200, 0, 1200)}},
        {u"insufficient", 700, std::nullopt, {u"tCOUPON_ERROR_INSUFFICIENT"_qs, amounts(0, 700, 0)}},
        {u"auth", std::nullopt, std::nullopt, {u"tCOUPON_ERROR_AUTH"_qs, {}}},
        {u"network", std::nullopt, std::nullopt, {u"tCOUPON_ERROR_NETWORK"_qs, {}}},
        {u"woocommerce", std::nullopt, std::nullopt, {u"tCOUPON_ERROR_WOOCOMMERCE"_qs, {}}},
        {u"invalid_tier", std::nullopt, std::nullopt, {u"tCOUPON_ERROR_GENERIC"_qs, {}}},
        {u"user_not_found", std::nullopt, std::nullopt, {u"tCOUPON_ERROR_GENERIC"_qs, {}}},
        {u"server_misconfigured", std::nullopt, std::nullopt, {u"tCOUPON_ERROR_GENERIC"_qs, {}}},
        {u"woocommerce_failed", std::nullopt, std::nullopt, {u"tCOUPON_ERROR_GENERIC"_qs, {}}},
        {u"", std::nullopt, std::nullopt, {u"tCOUPON_ERROR_GENERIC"_qs, {}}},
    };
    for (const auto &c : cases) {
        const CouponErrorMessage message =
            presentation::couponErrorMessage(QString::fromUtf16(c.errorKey), c.current, c.needed);
        EXPECT_EQ(message.key, c.expected.key) << QString::fromUtf16(c.errorKey).toStdString();
        // For the other refusals the map must be empty.
        EXPECT_EQ(message.args, c.expected.args) << QString::fromUtf16(c.errorKey).toStdString();
    }
}

TEST(CouponShopTexts, PurchaseDateIsTheStoredDayInTheLanguagesNumericForm)
{
    // Late in the UTC evening: the day stays the stored one whatever the local zone.
    const QDateTime bought(QDate(2026, 3, 14), QTime(23, 30), Qt::UTC);
    // Neither day nor month is padded with a zero. In a zone one hour ahead of UTC this moment is
    // already 00:30 on the 15th, so a conversion to local time would show the wrong day.
    EXPECT_EQ(presentation::couponDate(bought, u"de"_qs), u"14.3.2026"_qs);
    EXPECT_EQ(presentation::couponDate(bought, u"en"_qs), u"3/14/2026"_qs);
    // An invalid date gives an empty text, not a placeholder.
    EXPECT_EQ(presentation::couponDate(QDateTime(), u"de"_qs), QString());
}
