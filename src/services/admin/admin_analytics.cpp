// Error grouping, feature bars, ratings, screen sorting and week keys of the analytics.
#include "services/admin/admin_analytics.h"

#include "services/admin/admin_user_table.h"

#include <QHash>

#include <algorithm>

namespace hortana::services {

namespace {

using Json = nlohmann::ordered_json;

// Free functions that turn JSON rows into the figures and orderings the analytics show. Cell
// values are read leniently: text through userRowText(), numbers through numberOf(), so a missing
// or odd value counts as empty or 0 and does not stop the run. Input that is no array gives an
// empty or default result, or is left as it is when sorting. No state is kept between calls; the
// table's sort choice is passed in and handed back. The week key works on a date alone.
void addSample(QStringList &samples, const QString &text)
{
    if (!text.isEmpty() && samples.size() < errorGroupSamples && !samples.contains(text))
        samples.append(text);
}

// Accepts a JSON number or a text holding one, so 12 and "12" are equal. Null, a missing column
// and unreadable text give 0.
double numberOf(const Json &row, const char *column)
{
    const auto it = row.is_object() ? row.find(column) : row.end();
    if (!row.is_object() || it == row.end() || it->is_null())
        return 0;
    if (it->is_number())
        return it->get<double>();
    bool ok = false;
    const double value = userRowText(row, column).toDouble(&ok);
    return ok ? value : 0;
}

// By ISO 8601 a year has 53 weeks when it starts on a Thursday, or is a leap year starting on a
// Wednesday; Qt counts Monday as 1.
bool hasFiftyThreeWeeks(int year)
{
    const int newYear = QDate(year, 1, 1).dayOfWeek();
    return newYear == 4 || (QDate::isLeapYear(year) && newYear == 3);
}

} // namespace

std::vector<ErrorGroup> groupErrorLogs(const Json &rows)
{
    std::vector<ErrorGroup> groups;
    // Holds positions, not pointers, because `groups` moves its elements as it grows.
    QHash<QString, size_t> byKey;
    if (!rows.is_array())
        return groups;
    for (const Json &row : rows) {
        const QString event = userRowText(row, "event");
        const QString message = userRowText(row, "message");
        ErrorGroup probe{event.isEmpty() ? u"-"_qs : event, message.isEmpty() ? u"—"_qs : message};
        // The null character keeps the parts apart, so "a" with "bc" and "ab" with "c" stay two
        // groups.
        const QString key = probe.event + QChar(0) + probe.message;
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            found = byKey.insert(key, groups.size());
            groups.push_back(std::move(probe));
        }
        // Taken after push_back(), which could invalidate an earlier reference.
        ErrorGroup &group = groups[*found];
        ++group.count;
        for (const auto &[column, set] : {std::pair{"user_nick", &group.users}, std::pair{"app_version", &group.versions},
                                          std::pair{"device", &group.devices}}) {
            if (const QString text = userRowText(row, column); !text.isEmpty())
                set->insert(text);
        }
        addSample(group.errors, userRowText(row, "error"));
        addSample(group.stacks, userRowText(row, "stacktrace"));
    }
    // Stable, so groups of equal rank keep the order in which they were first met.
    std::stable_sort(groups.begin(), groups.end(), [](const ErrorGroup &a, const ErrorGroup &b) {
        if (a.isFatal() != b.isFatal())
            return a.isFatal();
        return a.count > b.count;
    });
    return groups;
}

// The lower bound of 1 avoids dividing by zero: 3 of 12 uses give 0.25, and 0 of 0 gives 0.
double featureBarShare(double uses, double largestUses)
{
    return uses / std::max(1.0, largestUses);
}

double largestFeatureUses(const Json &rows)
{
    double largest = 1;
    if (rows.is_array())
        for (const Json &row : rows)
            largest = std::max(largest, numberOf(row, "uses"));
    return largest;
}

RatingSummary summariseRatings(const Json &rows)
{
    RatingSummary summary;
    double sum = 0;
    if (rows.is_array()) {
        for (const Json &row : rows) {
            // A row without stars counts in neither sum nor number: 5, 4 and 0 average 4.5 over
            // two.
            if (const double stars = numberOf(row, "stars"); stars > 0) {
                sum += stars;
                ++summary.rated;
            }
        }
    }
    summary.average = summary.rated > 0 ? sum / summary.rated : 0;
    return summary;
}

QString ratingDateText(const QString &createdAt)
{
    // Sixteen characters of an ISO text reach to the minutes; the time zone is not converted.
    return QString(createdAt).replace(u'T', u' ').left(16);
}

const QStringList &screenColumns()
{
    // Serves both as JSON keys and as column numbers: ScreenSort::column is a position in this
    // list, and position 0 is sorted as text.
    static const QStringList columns = {u"screen"_qs, u"visits"_qs, u"users"_qs, u"total_minutes"_qs,
                                        u"avg_minutes_per_user"_qs};
    return columns;
}

ScreenSort chooseScreenColumn(const ScreenSort &current, int column)
{
    if (column == current.column)
        return {column, !current.ascending};
    return {column, column == 0};
}

void sortScreenRows(Json &rows, const ScreenSort &sort)
{
    if (!rows.is_array() || sort.column < 0 || sort.column >= screenColumns().size())
        return;
    const QByteArray key = screenColumns()[sort.column].toUtf8();
    std::stable_sort(rows.begin(), rows.end(), [&](const Json &a, const Json &b) {
        if (sort.column == 0) {
            const int order = QString::compare(userRowText(a, key.constData()).toLower(),
                                               userRowText(b, key.constData()).toLower());
            // Strict comparisons in both directions leave ties equal, so the stable sort keeps
            // their order.
            return sort.ascending ? order < 0 : order > 0;
        }
        const double x = numberOf(a, key.constData());
        const double y = numberOf(b, key.constData());
        return sort.ascending ? x < y : x > y;
    });
}

QString getWeekKey(const QDate &day)
{
    int year = day.year();
    // Gives 0 for days still in the previous year's last week: a 1 January on a Friday is (1 - 5 +
    // 10) / 7 = 0. A 31 December on a Monday, day 365, gives 53 and may belong to the next year.
    int week = (day.dayOfYear() - day.dayOfWeek() + 10) / 7;
    if (week == 0) {
        // Stepped back first, since it is the previous year whose length decides between 52 and
        // 53.
        --year;
        week = hasFiftyThreeWeeks(year) ? 53 : 52;
    } else if (week == 53 && !hasFiftyThreeWeeks(year)) {
        ++year;
        week = 1;
    }
    return u"%1-W%2"_qs.arg(year).arg(week);
}

} // namespace hortana::services
