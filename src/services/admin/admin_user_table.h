// The administrators' user overview as data: the rows of the "user_stats" view,
// the text filter over e-mail and names, the seven chart buckets of a column,
// the sort menu's rule and the card's text forms.
#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace hortana::services {

struct UserBucket
{
    QString label;
    int count = 0;
    bool operator==(const UserBucket &) const = default;
};
using UserBuckets = std::array<UserBucket, 7>;

// The column the overview is ordered by on the server, and in which direction.
struct UserSort
{
    QString column = QStringLiteral("last_seen");
    bool ascending = false;
    bool operator==(const UserSort &) const = default;
};

// The current column again flips the direction; another one starts descending.
[[nodiscard]] UserSort chooseSortColumn(const UserSort &current, const QString &column);

// The sort menu, in its order: translation key and column.
struct UserSortEntry
{
    const char *titleKey;
    const char *column;
};
[[nodiscard]] const std::array<UserSortEntry, 9> &userSortEntries();

// The bucket labels of a column (dates, minutes of use, or counters).
[[nodiscard]] std::array<QString, 7> userBucketLabels(const QString &column);
// Which bucket a row's value of `column` falls into, or -1 when the value is not
// of the column's kind (the row is left out of the chart). Days are whole days
// from the date to `now`, truncated towards zero, so a date less than a day
// ahead counts as today.
[[nodiscard]] int userBucketIndex(const nlohmann::ordered_json &row, const QString &column, const QDateTime &now);
// The seven buckets of `column` over `rows` (a JSON array of row objects).
[[nodiscard]] UserBuckets generateUserBuckets(const nlohmann::ordered_json &rows, const QString &column,
                                              const QDateTime &now);

// A bar's label: the count, "U", a line break, a blank and its share of `userCount`
// users in percent with one decimal (of 1 when there are none).
[[nodiscard]] QString userBucketBarLabel(int count, int userCount);
// The value axis' top: ceil(1.3 × the largest count).
[[nodiscard]] int userChartAxisTop(const UserBuckets &buckets);

// The "on" value of a JSON object; any other text unchanged.
[[nodiscard]] QString formatDeviceInfo(const QString &deviceInfo);
// An ISO-8601 text as local "yyyy-MM-dd HH:mm:ss", or "-" when it is not one.
[[nodiscard]] QString formatRegistrationDate(const QString &iso);
// A value as the card and the filter read it: a text as it is, a number or other
// JSON in its JSON form, nothing for a missing value or null.
[[nodiscard]] QString userRowText(const nlohmann::ordered_json &row, const char *column);

// The loaded rows with what every keystroke needs worked out once: the lower-cased
// e-mail and names, and each row's bucket of the sort column.
class AdminUserTable final
{
public:
    void setRows(nlohmann::ordered_json rows, const QString &column, const QDateTime &now);

    [[nodiscard]] const nlohmann::ordered_json &rows() const { return m_rows; }
    [[nodiscard]] int size() const { return int(m_keys.size()); }
    [[nodiscard]] const QString &column() const { return m_column; }

    // The rows, in their loaded order, whose e-mail, first or last name holds the
    // trimmed, lower-cased `typed` text; all rows for a blank one.
    [[nodiscard]] QList<int> filter(const QString &typed) const;
    // The chart of the sort column over the rows at `indices`.
    [[nodiscard]] UserBuckets buckets(const QList<int> &indices) const;

private:
    nlohmann::ordered_json m_rows = nlohmann::ordered_json::array();
    QString m_column;
    std::vector<std::array<QString, 3>> m_keys;
    std::vector<int> m_buckets;
};

} // namespace hortana::services
