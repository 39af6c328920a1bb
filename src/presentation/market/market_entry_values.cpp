// Market entries to and from QML maps.
#include "presentation/market/market_entry_values.h"

#include <QJSValue>

namespace hortana::presentation {

namespace {

// Converts market entries to the maps QML works with and back, using the same keys both ways.
// Reading is lenient: a missing key gives the field's default, and dates are accepted in several
// forms through dateOf. An absent date becomes null in the map and an absent avatar an empty
// string, and reading turns both back into unset values.
std::optional<QDateTime> dateOf(const QVariant &value)
{
    QVariant plain = value;
    // A value set from JavaScript may be wrapped; the type checks below see the real type only
    // after unwrapping.
    if (plain.canConvert<QJSValue>() && plain.metaType() == QMetaType::fromType<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    // The exact type is compared instead of asking whether a conversion exists, so a number, for
    // example, gives no date.
    if (plain.metaType() == QMetaType::fromType<QDateTime>() && plain.toDateTime().isValid())
        return plain.toDateTime();
    // A bare date has no time, so it becomes the start of that day in local time.
    if (plain.metaType() == QMetaType::fromType<QDate>() && plain.toDate().isValid())
        return plain.toDate().startOfDay();
    if (plain.metaType() == QMetaType::fromType<QString>()) {
        // Text has to be an ISO date-time such as "2030-01-01T00:00:00.000"; other text ends as no
        // date.
        const QDateTime parsed = QDateTime::fromString(plain.toString(), Qt::ISODateWithMs);
        if (parsed.isValid())
            return parsed;
    }
    return std::nullopt;
}

} // namespace

QVariantMap marketEntryValues(const domain::MarketEntryWithUser &entry)
{
    return {{u"id"_qs, entry.id},
            {u"userId"_qs, entry.userId},
            {u"createdAt"_qs, entry.createdAt},
            {u"isOffer"_qs, entry.isOffer},
            {u"title"_qs, entry.title},
            {u"description"_qs, entry.description},
            {u"postalCode"_qs, entry.postalCode},
            {u"countryCode"_qs, entry.countryCode},
            {u"latitude"_qs, entry.latitude},
            {u"longitude"_qs, entry.longitude},
            {u"category"_qs, entry.category},
            {u"availableUntil"_qs, entry.availableUntil ? QVariant(*entry.availableUntil) : QVariant::fromValue(nullptr)},
            {u"imageUrls"_qs, entry.imageUrls},
            {u"userNickname"_qs, entry.userNickname},
            {u"userAvatarUrl"_qs, entry.userAvatarUrl.value_or(QString())}};
}

domain::MarketEntryWithUser marketEntryFromValues(const QVariantMap &values)
{
    domain::MarketEntryWithUser entry;
    entry.id = values.value(u"id"_qs).toString();
    entry.userId = values.value(u"userId"_qs).toString();
    // A missing or unreadable time becomes an invalid QDateTime, which the form's save tests for
    // before putting in its own.
    entry.createdAt = dateOf(values.value(u"createdAt"_qs)).value_or(QDateTime());
    // Only a missing key makes the entry an offer; a stored false is kept.
    entry.isOffer = values.value(u"isOffer"_qs, true).toBool();
    entry.title = values.value(u"title"_qs).toString();
    entry.description = values.value(u"description"_qs).toString();
    entry.postalCode = values.value(u"postalCode"_qs).toString();
    entry.countryCode = values.value(u"countryCode"_qs).toString();
    // Missing coordinates read as 0.0, and a pair of zeros makes the form look up the postal code
    // on saving.
    entry.latitude = values.value(u"latitude"_qs).toDouble();
    entry.longitude = values.value(u"longitude"_qs).toDouble();
    entry.category = values.value(u"category"_qs).toString();
    entry.availableUntil = dateOf(values.value(u"availableUntil"_qs));
    entry.imageUrls = values.value(u"imageUrls"_qs).toStringList();
    entry.userNickname = values.value(u"userNickname"_qs).toString();
    const QString avatar = values.value(u"userAvatarUrl"_qs).toString();
    // The map has no separate mark for "no avatar", so an empty string leaves the optional unset.
    if (!avatar.isEmpty())
        entry.userAvatarUrl = avatar;
    return entry;
}

} // namespace hortana::presentation
