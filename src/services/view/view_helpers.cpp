// Relative time, repetition names, blossom colours, progress and avatar rules.
#include "services/view/view_helpers.h"

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace hortana::services {

QString formatRelativeTime(const QDateTime &timestamp, const QDateTime &now, const domain::TextLookup &tr)
{
    const qint64 seconds = timestamp.secsTo(now);
    const qint64 minutes = seconds / 60;
    const qint64 hours = minutes / 60;
    const qint64 days = hours / 24;
    if (seconds <= 59)
        return tr(QStringLiteral("just_now"), {});
    // The language places the span: "5 min ago", "vor 5 Min.".
    const auto ago = [&tr](const char *key, qint64 count) {
        const QString span = tr(QString::fromLatin1(key), {{QStringLiteral("count"), QString::number(count)}});
        return tr(QStringLiteral("time_ago"), {{QStringLiteral("time"), span}});
    };
    if (minutes <= 59)
        return ago("minutes", minutes);
    if (hours <= 23)
        return ago("hours", hours);
    if (days <= 6)
        return ago("days", days);
    if (days <= 29)
        return ago("weeks", days / 7);
    if (days <= 364)
        return ago("months", days / 30);
    return ago("years", days / 365);
}

QString displayName(domain::RepeatInterval interval, const domain::TextLookup &tr)
{
    using domain::RepeatInterval;
    switch (interval) {
    case RepeatInterval::none:
        return tr(QStringLiteral("None"), {});
    case RepeatInterval::daily:
        return tr(QStringLiteral("Daily"), {});
    case RepeatInterval::weekly:
        return tr(QStringLiteral("Weekly"), {});
    case RepeatInterval::biweekly:
        return tr(QStringLiteral("Biweekly"), {});
    case RepeatInterval::monthly:
        return tr(QStringLiteral("Monthly"), {});
    case RepeatInterval::yearly:
        return tr(QStringLiteral("Yearly"), {});
    }
    return {};
}

quint32 getColorFromName(const std::optional<QString> &word)
{
    static const QHash<QString, quint32> colours = {
        {u"weiß"_qs, 0xFFFFFFFF}, {u"weiss"_qs, 0xFFFFFFFF},   {u"rot"_qs, 0xFFF44336},    {u"blau"_qs, 0xFF2196F3},
        {u"gelb"_qs, 0xFFFFEB3B}, {u"hellgelb"_qs, 0xFFFFF597}, {u"grün"_qs, 0xFF4CAF50},   {u"lila"_qs, 0xFF9C27B0},
        {u"orange"_qs, 0xFFFF9800}, {u"rosa"_qs, 0xFFE91E63},  {u"pink"_qs, 0xFFE91E63},   {u"braun"_qs, 0xFF795548},
        {u"violett"_qs, 0xFF673AB7},
    };
    constexpr quint32 grey = 0xFF9E9E9E;
    return word ? colours.value(*word, grey) : grey;
}

double progressFraction(double value, double maxValue)
{
    if (!(maxValue > 0.0) || !std::isfinite(value) || !std::isfinite(maxValue))
        return 0.0;
    return std::clamp(value / maxValue, 0.0, 1.0);
}

int progressColorBand(double fraction)
{
    if (fraction < 0.3)
        return 0;
    if (fraction < 0.6)
        return 1;
    if (fraction < 0.9)
        return 2;
    return 3;
}

AvatarPictureKind avatarPictureKind(const QString &address, const QString &initialsServiceHost)
{
    if (address.startsWith(u"http")) {
        // The setting may be a bare host name or an address.
        const QString service =
            initialsServiceHost.contains(u"://") ? QUrl(initialsServiceHost).host() : initialsServiceHost;
        const bool generated =
            !service.isEmpty() && QUrl(address).host().compare(service, Qt::CaseInsensitive) == 0;
        return generated ? AvatarPictureKind::fallback : AvatarPictureKind::web;
    }
    if (address.startsWith(u"assets/"))
        return AvatarPictureKind::asset;
    return AvatarPictureKind::fallback;
}

bool isOnline(const std::optional<QDateTime> &lastSeen, const QDateTime &now)
{
    return lastSeen && lastSeen->secsTo(now) / 60 < 10;
}

} // namespace hortana::services
