// One item of an RSS 2.0 feed as a news-feed post, with its publication date.
#include "infrastructure/models/feed/rss_feed_item_model.h"

#include "domain/core/logger.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

namespace hortana::infrastructure {

namespace {

// Turns the raw texts of one feed item into a model with defaults for missing elements and a
// publication date in local time. The date text is trimmed and tried first against the named-month
// pattern, then against the numeric one; both build a checked UTC time through the same helper. A
// text neither can read falls back to the current time. The only shared state is the set of
// unreadable dates already reported, kept for the whole run behind a mutex.
std::optional<int> monthOf(const QString &name)
{
    static const QStringList months{u"Jan"_qs, u"Feb"_qs, u"Mar"_qs, u"Apr"_qs, u"May"_qs, u"Jun"_qs,
                                    u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Oct"_qs, u"Nov"_qs, u"Dec"_qs};
    const qsizetype index = months.indexOf(name);
    if (index < 0)
        return std::nullopt;
    // QDate counts months from 1, the list from 0: "Mar" is found at 2 and gives 3. The lookup is
    // case-sensitive, so "MAR" gives none.
    return int(index) + 1;
}

// Seconds east of UTC of an RFC 822 zone; none for a zone it does not name.
std::optional<int> zoneOffset(const QString &zone)
{
    static const QRegularExpression numeric(u"^([+-])(\\d{2}):?(\\d{2})$"_qs);
    if (const QRegularExpressionMatch m = numeric.match(zone); m.hasMatch()) {
        // "+0530" gives 5 * 3600 + 30 * 60 = 19800, and "-0330" gives -12600.
        const int seconds = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60;
        return m.captured(1) == u"-" ? -seconds : seconds;
    }
    static const QHash<QString, int> named{
        {u"UT"_qs, 0},         {u"UTC"_qs, 0},        {u"GMT"_qs, 0},        {u"Z"_qs, 0},
        {u"EST"_qs, -5 * 3600}, {u"EDT"_qs, -4 * 3600}, {u"CST"_qs, -6 * 3600}, {u"CDT"_qs, -5 * 3600},
        {u"MST"_qs, -7 * 3600}, {u"MDT"_qs, -6 * 3600}, {u"PST"_qs, -8 * 3600}, {u"PDT"_qs, -7 * 3600},
    };
    const auto found = named.constFind(zone.toUpper());
    if (found == named.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QDateTime> utcDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The patterns check only digit counts, so a 30 February or an hour of 25 is caught here and
    // gives none instead of an invalid QDateTime.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

std::optional<QDateTime> parseNamedMonth(const QString &text)
{
    // The weekday is read and not checked; a known zone is applied.
    static const QRegularExpression pattern(
        u"^[A-Za-z]{3}, (\\d{2}) ([A-Za-z]{3}) (\\d{4}) (\\d{2}):(\\d{2}):(\\d{2})(?: ([^\\s]+))?"_qs);
    // The pattern has no end anchor, so text after the zone is ignored. The day needs two digits:
    // "Mon, 5 Jan ..." does not match.
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<int> month = monthOf(m.captured(2));
    if (!month)
        return std::nullopt;
    // The clock time is first built as if it were UTC; the offset is taken off below. 10:00 with
    // "+0100" becomes 09:00 UTC, and 10:00 with "EST" becomes 15:00 UTC.
    std::optional<QDateTime> utc = utcDateTime(m.captured(3).toInt(), *month, m.captured(1).toInt(),
                                               m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!utc)
        return std::nullopt;
    // A zone this reader does not know is taken as UTC, as a missing one is.
    if (const std::optional<int> offset = zoneOffset(m.captured(7)))
        utc = utc->addSecs(-*offset);
    return utc;
}

std::optional<QDateTime> parseNumeric(const QString &text)
{
    static const QRegularExpression pattern(u"^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})"_qs);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return utcDateTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                       m.captured(5).toInt(), m.captured(6).toInt());
}

} // namespace

QDateTime RssFeedItemModel::parseRssDate(const std::optional<QString> &text)
{
    if (!text)
        return QDateTime::currentDateTime();
    const QString trimmed = text->trimmed();
    // The order of the two attempts does not affect the result, since one pattern starts with
    // letters and the other with digits.
    std::optional<QDateTime> parsed = parseNamedMonth(trimmed);
    if (!parsed)
        parsed = parseNumeric(trimmed);
    if (!parsed) {
        // A feed's own fault, not the app's: one warning per unreadable date, not one per showing of the feed.
        static QSet<QString> told;
        static QMutex telling;
        // The lock spans both the lookup and the insert, so two threads meeting the same bad date
        // cannot both report it.
        const QMutexLocker lock(&telling);
        if (!told.contains(trimmed)) {
            told.insert(trimmed);
            domain::logger.warning(u"RSS date unreadable, the item is dated now: "_qs + trimmed);
        }
        return QDateTime::currentDateTime();
    }
    return parsed->toLocalTime();
}

RssFeedItemModel RssFeedItemModel::fromRssItem(const RawItem &item)
{
    RssFeedItemModel model;
    model.title = item.title.value_or(u"No title"_qs);
    model.link = item.link.value_or(QString());
    model.description = item.description.value_or(QString());
    model.publicationDate = parseRssDate(item.pubDate);
    // Both values go into one arg call, so a "%2" inside the feed's own date text is not taken for
    // a placeholder.
    domain::logger.debug(u"RssFeedItemModel.fromRssItem: pubDateString=\"%1\", parsedDate=\"%2\""_qs.arg(
        item.pubDate.value_or(u"null"_qs), model.publicationDate.toString(Qt::ISODate)));
    return model;
}

} // namespace hortana::infrastructure
