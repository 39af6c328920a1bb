// Next rank, rank colours and texts, and the rank announcement.
#include "services/statistics/user_rank_progress.h"

#include <cmath>

namespace hortana::services {

using domain::UserRank;

std::optional<UserRank> getNextUserRank(qint64 usageMinutes)
{
    for (const UserRank &rank : domain::userRanks()) {
        if (usageMinutes < qint64(rank.minHours) * 60)
            return rank;
    }
    return std::nullopt;
}

QString formatRankDuration(qint64 minutes, const domain::TextLookup &texts)
{
    if (minutes < 60)
        return texts(QStringLiteral("tDURATION_MIN"), {{QStringLiteral("min"), QString::number(minutes)}});
    const QString hours = QString::number(minutes / 60);
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return texts(QStringLiteral("tDURATION_H"), {{QStringLiteral("h"), hours}});
    return texts(QStringLiteral("tDURATION_H_MIN"), {{QStringLiteral("h"), hours}, {QStringLiteral("min"), QString::number(rest)}});
}

namespace {

QString rankName(const UserRank &rank, const domain::TextLookup &texts)
{
    return texts(QStringLiteral("tUSAGE_TIME_") + rank.name, {});
}

} // namespace

QString getNextRankHint(qint64 usageMinutes, const domain::TextLookup &texts)
{
    const auto next = getNextUserRank(usageMinutes);
    if (!next)
        return QString();
    const qint64 missing = qint64(next->minHours) * 60 - usageMinutes;
    if (missing <= 0)
        return QString();
    return texts(QStringLiteral("tNEXT_RANK_HINT"),
                 {{QStringLiteral("time"), formatRankDuration(missing, texts)},
                  {QStringLiteral("rank"), rankName(*next, texts)}});
}

quint32 colorForRank(const UserRank &rank)
{
    for (const UserRank &known : domain::userRanks()) {
        if (known.name == rank.name)
            return known.color;
    }
    return unknownRankColor;
}

quint32 getUserRankColor(qint64 usageMinutes)
{
    const auto rank = domain::getCurrentUserRank(usageMinutes);
    return rank ? colorForRank(*rank) : noRankColor;
}

bool rankHasGlow(qint64 usageMinutes)
{
    const auto rank = domain::getCurrentUserRank(usageMinutes);
    return rank && rank->name == u"LEGEND";
}

QString getUserRankStringPlusEmoji(qint64 usageMinutes, const domain::TextLookup &texts)
{
    const auto rank = domain::getCurrentUserRank(usageMinutes);
    if (!rank)
        return QString();
    return rankName(*rank, texts) + QLatin1Char(' ') + domain::emojiForRank(*rank);
}

std::optional<RankAnnouncement> rankAnnouncement(qint64 usageMinutes, std::optional<qint64> lastAwardRank,
                                                 const domain::TextLookup &texts)
{
    const auto rank = domain::getCurrentUserRank(usageMinutes);
    if (!rank)
        return std::nullopt;
    const int index = int(domain::userRanks().indexOf(*rank));
    if (index <= lastAwardRank.value_or(0))
        return std::nullopt;
    const qint64 hours = qint64(std::floor(double(usageMinutes) / 60.0));
    RankAnnouncement announcement;
    announcement.rankIndex = index;
    announcement.title = texts(QStringLiteral("tUSAGE_TIME_TITLE"), {{QStringLiteral("rank"), rankName(*rank, texts)}});
    announcement.body = texts(QStringLiteral("tUSAGE_TIME_DESCRIPTION"), {{QStringLiteral("hours"), QString::number(hours)}})
                        + QLatin1Char('\n') + texts(QStringLiteral("tUNLOCK_LEVEL"), {});
    announcement.image = rank->image();
    return announcement;
}

} // namespace hortana::services
