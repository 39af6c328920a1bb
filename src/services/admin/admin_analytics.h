// The administrators' analytics as data: logged errors grouped by event and message, the
// feature bars, the ratings' summary and date text, the screen table's sort, and the
// week key that feature votes are counted under.
#pragma once

#include <nlohmann/json.hpp>

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace hortana::services {

// One kind of logged error: the rows of one event and message.
struct ErrorGroup
{
    QString event;
    QString message;
    int count = 0;
    QSet<QString> users;
    QSet<QString> versions;
    QSet<QString> devices;
    // At most five of each, distinct, in the order first met.
    QStringList errors;
    QStringList stacks;

    [[nodiscard]] bool isFatal() const { return event.contains(u"fatal"); }
};

inline constexpr int errorGroupSamples = 5;

// The error rows (newest first) grouped in one pass: a missing event reads "-", a missing
// message "—". Fatal groups first, then the larger counts.
[[nodiscard]] std::vector<ErrorGroup> groupErrorLogs(const nlohmann::ordered_json &rows);

// How full a feature's bar is: its uses over the largest of the list, at least 1.
[[nodiscard]] double featureBarShare(double uses, double largestUses);
// The largest "uses" of the feature rows, starting from 1.
[[nodiscard]] double largestFeatureUses(const nlohmann::ordered_json &rows);

struct RatingSummary
{
    double average = 0;
    int rated = 0;
};
// The average of the "stars" above 0 and how many there are.
[[nodiscard]] RatingSummary summariseRatings(const nlohmann::ordered_json &rows);
// "created_at" with every "T" a blank, cut to 16 characters.
[[nodiscard]] QString ratingDateText(const QString &createdAt);

// The screen table: column keys in column order.
[[nodiscard]] const QStringList &screenColumns();
struct ScreenSort
{
    int column = 3;
    bool ascending = false;
    bool operator==(const ScreenSort &) const = default;
};
// The current column again flips the direction; another starts ascending for the screen
// name and descending for the numbers.
[[nodiscard]] ScreenSort chooseScreenColumn(const ScreenSort &current, int column);
// Sorts the rows (a JSON array) in place: the screen name ignoring case, the numbers as
// parsed from their text (0 when missing or unreadable).
void sortScreenRows(nlohmann::ordered_json &rows, const ScreenSort &sort);

// The ISO 8601 week of `day` as "<week-numbering year>-W<week>", without a leading zero.
[[nodiscard]] QString getWeekKey(const QDate &day);

} // namespace hortana::services
