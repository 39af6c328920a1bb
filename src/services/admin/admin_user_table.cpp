// The user overview's filter, chart buckets and text forms.
#include "services/admin/admin_user_table.h"

#include "domain/core/iso_date_time.h"

#include <algorithm>
#include <cmath>

namespace hortana::services {

namespace {

using Json = nlohmann::ordered_json;

// Sorts user rows into seven chart buckets and finds users by typed text. The column's kind
// chooses both the labels and the limits, so the two must stay in step. AdminUserTable works out
// search keys and buckets once when rows are set; filtering then yields row indices, and counting
// takes such indices, without reading the JSON again. Bucket -1 marks a row that is left out of
// the chart. Ages are measured against the `now` given with the rows, so they do not move on until
// rows are set again.
enum class BucketKind { days, minutes, counter };

BucketKind bucketKindOf(const QString &column)
{
    if (column == u"last_seen" || column == u"created")
        return BucketKind::days;
    if (column == u"usage_time")
        return BucketKind::minutes;
    return BucketKind::counter;
}

// Takes elapsed spans of 24 hours, not calendar days: 23 hours ago is 0 even if midnight lies
// between. Upper limits are inclusive, so 30 is bucket 4 and 31 is bucket 5.
int daysBucket(qint64 days)
{
    if (days == 0)
        return 0;
    if (days == 1)
        return 1;
    if (days <= 4)
        return 2;
    if (days <= 10)
        return 3;
    if (days <= 30)
        return 4;
    if (days <= 90)
        return 5;
    return 6;
}

// Upper limits are exclusive: exactly 60 minutes falls into bucket 3, labelled "1–2h".
int minutesBucket(double minutes)
{
    constexpr double limits[] = {10, 30, 60, 120, 300, 1200};
    for (int i = 0; i < 6; ++i)
        if (minutes < limits[i])
            return i;
    return 6;
}

// Zero has a bucket of its own, which shifts the others by one: 4 is bucket 1, 5 is bucket 2 and
// 500 is bucket 6.
int counterBucket(double value)
{
    if (value == 0)
        return 0;
    constexpr double limits[] = {5, 20, 50, 100, 500};
    for (int i = 0; i < 5; ++i)
        if (value < limits[i])
            return i + 1;
    return 6;
}

// Treats a missing column, a null and a row that is no object alike. The pointer leads into `row`
// and must not be used after the row changes or goes away.
const Json *columnValue(const Json &row, const char *column)
{
    if (!row.is_object())
        return nullptr;
    const auto it = row.find(column);
    if (it == row.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace

UserSort chooseSortColumn(const UserSort &current, const QString &column)
{
    if (column == current.column)
        return {current.column, !current.ascending};
    // A newly chosen column starts descending.
    return {column, false};
}

const std::array<UserSortEntry, 9> &userSortEntries()
{
    // Of these columns, only last_seen, created and usage_time have bucket kinds of their own; the
    // others are counters.
    static const std::array<UserSortEntry, 9> entries = {{{"tLAST_SEEN", "last_seen"},
                                                          {"tUSAGE_TIME", "usage_time"},
                                                          {"tREGISTERED_ON", "created"},
                                                          {"tPLAYED_GAMES", "played_games"},
                                                          {"tMOSSBITS", "mossbits"},
                                                          {"tAPI_USAGE", "plantNET_API_usage"},
                                                          {"tMESSAGES", "messages"},
                                                          {"tCOMMENTS", "comments"},
                                                          {"tPLANTS", "gardenplants"}}};
    return entries;
}

// The position of a label is the bucket index from daysBucket(), minutesBucket() or
// counterBucket(); changing a limit there means changing the text here.
std::array<QString, 7> userBucketLabels(const QString &column)
{
    switch (bucketKindOf(column)) {
    case BucketKind::days:
        return {u"Heute"_qs, u"Gestern"_qs, u"2–4 T"_qs, u"5–10 T"_qs, u"11–30 T"_qs, u"1–3 Mon"_qs, u"> 3 Mon"_qs};
    case BucketKind::minutes:
        return {u"<10m"_qs, u"<30m"_qs, u"<1h"_qs, u"1–2h"_qs, u"2–5h"_qs, u"5–20h"_qs, u">20h"_qs};
    case BucketKind::counter:
        break;
    }
    return {u"0"_qs, u"1–4"_qs, u"5–19"_qs, u"20–49"_qs, u"50–99"_qs, u"100–499"_qs, u"500+"_qs};
}

// A missing value gives -1 for a date but counts as 0 for minutes and counters. A value of the
// wrong type gives -1 for all three kinds.
int userBucketIndex(const Json &row, const QString &column, const QDateTime &now)
{
    // Kept in a variable because constData() points into it.
    const QByteArray name = column.toUtf8();
    const Json *value = columnValue(row, name.constData());
    switch (bucketKindOf(column)) {
    case BucketKind::days: {
        // A missing date reads as an empty text, which is no date either.
        if (value && !value->is_string())
            return -1;
        const auto date = value ? domain::parseIsoDateTime(QString::fromStdString(value->get<std::string>()))
                                : std::nullopt;
        if (!date)
            return -1;
        // Integer division truncates towards zero, also for a date ahead of now.
        return daysBucket(date->msecsTo(now) / (24LL * 3600 * 1000));
    }
    case BucketKind::minutes:
        if (value && !value->is_number())
            return -1;
        return minutesBucket(value ? value->get<double>() : 0.0);
    case BucketKind::counter:
        break;
    }
    if (value && !value->is_number())
        return -1;
    return counterBucket(value ? value->get<double>() : 0.0);
}

UserBuckets generateUserBuckets(const Json &rows, const QString &column, const QDateTime &now)
{
    const auto labels = userBucketLabels(column);
    UserBuckets buckets;
    for (int i = 0; i < 7; ++i)
        buckets[i].label = labels[i];
    if (!rows.is_array())
        return buckets;
    // Rows with index -1 are passed over, so the counts can add up to less than the number of
    // rows.
    for (const Json &row : rows)
        if (const int index = userBucketIndex(row, column, now); index >= 0)
            ++buckets[index].count;
    return buckets;
}

QString userBucketBarLabel(int count, int userCount)
{
    // Without users the divisor is 1. With 3 of 12 the label reads "3U", then "25.0%" on the next
    // line.
    const double share = double(count) / double(userCount > 0 ? userCount : 1) * 100.0;
    return u"%1U\n %2%"_qs.arg(count).arg(share, 0, 'f', 1);
}

int userChartAxisTop(const UserBuckets &buckets)
{
    int largest = 0;
    for (const UserBucket &bucket : buckets)
        largest = std::max(largest, bucket.count);
    // Leaves about 30 percent of room above the tallest bar, rounded up: 7 gives 9.1 and so 10.
    // Empty buckets give 0.
    return int(std::ceil(1.3 * largest));
}

QString formatDeviceInfo(const QString &deviceInfo)
{
    if (deviceInfo.isEmpty())
        return {};
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, and the
    // text is then shown unchanged.
    const Json parsed = Json::parse(deviceInfo.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return deviceInfo;
    const auto on = parsed.find("on");
    if (on == parsed.end())
        return deviceInfo;
    // A value that is no string is shown as its JSON text.
    return on->is_string() ? QString::fromStdString(on->get<std::string>()) : QString::fromStdString(on->dump());
}

QString formatRegistrationDate(const QString &iso)
{
    const auto date = domain::parseIsoDateTime(iso);
    if (!date)
        return u"-"_qs;
    // Shown in the time zone of the machine running the program.
    return date->toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_qs);
}

// Strings come without quotes, other values as JSON text, so the number 5 reads "5". An empty
// result can mean a missing column, a null or an empty string.
QString userRowText(const Json &row, const char *column)
{
    const Json *value = columnValue(row, column);
    if (!value)
        return {};
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump());
}

void AdminUserTable::setRows(Json rows, const QString &column, const QDateTime &now)
{
    // Anything but an array becomes an empty one, so m_rows is an array after each call.
    m_rows = rows.is_array() ? std::move(rows) : Json::array();
    m_column = column;
    // m_keys and m_buckets run parallel to m_rows: one entry per row at the same index, rebuilt
    // together.
    m_keys.clear();
    m_buckets.clear();
    m_keys.reserve(m_rows.size());
    m_buckets.reserve(m_rows.size());
    for (const Json &row : m_rows) {
        // Lower-cased here because filter() lower-cases only the typed text.
        m_keys.push_back({userRowText(row, "email").toLower(), userRowText(row, "firstname").toLower(),
                          userRowText(row, "lastname").toLower()});
        m_buckets.push_back(userBucketIndex(row, column, now));
    }
}

QList<int> AdminUserTable::filter(const QString &typed) const
{
    // Blank input becomes an empty query, which shows all rows. Indices come out in row order.
    const QString query = typed.toLower().trimmed();
    QList<int> shown;
    shown.reserve(size());
    for (int i = 0; i < size(); ++i) {
        const auto &keys = m_keys[size_t(i)];
        if (query.isEmpty() || keys[0].contains(query) || keys[1].contains(query) || keys[2].contains(query))
            shown.append(i);
    }
    return shown;
}

UserBuckets AdminUserTable::buckets(const QList<int> &indices) const
{
    const auto labels = userBucketLabels(m_column);
    UserBuckets buckets;
    for (int i = 0; i < 7; ++i)
        buckets[i].label = labels[i];
    // Indices outside the table and rows with bucket -1 are skipped.
    for (const int index : indices)
        if (index >= 0 && index < size() && m_buckets[size_t(index)] >= 0)
            ++buckets[m_buckets[size_t(index)]].count;
    return buckets;
}

} // namespace hortana::services
