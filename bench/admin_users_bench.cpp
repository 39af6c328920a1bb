// The administrators' user overview on 20,000 user rows: the filter and the chart's
// buckets for each keystroke of a typed query, beside copying the rows (the least a
// keystroke that rebuilt the list would cost), and the one-off preparation of a
// loaded list. Medians of several runs; the goal is under 16 ms a keystroke.
#include "run_median.h"
#include "services/admin/admin_user_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace hortana;
using bench::median;
using Json = nlohmann::ordered_json;

namespace {

// Generates user rows once and measures three things on them in turn: copying the JSON, loading it
// into the table, and filtering plus bucketing for every prefix of a typed text. The order
// matters, because the keystroke loop searches the table that the last loading run left filled.
// Work that belongs to another measurement, such as the copy handed to the table, is done before
// the clock starts.
constexpr int userCount = 20000;
constexpr int runs = 9;

Json userRows(const QDateTime &now)
{
    static const char *const first[] = {"Anna", "Änne", "Bernd", "Carla", "Dörte", "Emil", "Frieda", "Gustav"};
    static const char *const last[] = {"Müller", "Schmidt", "Moos", "Krüger", "Lindner", "Ochs", "Weber"};
    // The fixed seed gives the same ages and counts in every run; only the dates move along with
    // now.
    QRandomGenerator random(7);
    Json rows = Json::array();
    for (int i = 0; i < userCount; ++i) {
        // The first name changes with each row and the last name every eight rows, giving 56
        // combinations. Row 25 is Änne Krüger, since 25 % 8 is 1 and 25 / 8 is 3.
        const std::string firstname = first[i % 8];
        const std::string lastname = last[(i / 8) % 7];
        // Starting from a twelve-digit number keeps the last group of the id at twelve digits for
        // every i, and it needs a 64-bit literal.
        rows.push_back({{"user_id", "00000000-0000-4000-8000-" + std::to_string(100000000000LL + i)},
                        {"email", firstname + "." + lastname + std::to_string(i) + "@example.org"},
                        {"firstname", firstname},
                        {"lastname", lastname},
                        {"nickname", "gardener" + std::to_string(i)},
                        {"created", now.addSecs(-qint64(random.bounded(400 * 86400))).toString(Qt::ISODateWithMs).toStdString()},
                        {"last_seen", now.addSecs(-qint64(random.bounded(200 * 86400))).toString(Qt::ISODateWithMs).toStdString()},
                        {"usage_time", random.bounded(3000)},
                        {"mossbits", random.bounded(800)},
                        {"device_info", R"({"on":"Linux"})"}});
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Taken once, so that the rows' ages and the table's preparation refer to the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Json rows = userRows(now);
    // Ignoring case, 357 of the generated e-mail addresses begin with this text: row 25 and every
    // 56th row after it.
    const QString typed = u"änne.krü"_qs;

    std::vector<double> copying;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        Json copy = rows;
        copying.push_back(clock.nsecsElapsed() / 1e6);
        if (copy.size() != rows.size())
            return 1;
    }

    std::vector<double> preparing;
    services::AdminUserTable table;
    for (int i = 0; i < runs; ++i) {
        // setRows takes its rows by move, so each run needs a fresh copy, made before the clock
        // starts.
        Json copy = rows;
        QElapsedTimer clock;
        clock.start();
        table.setRows(std::move(copy), u"last_seen"_qs, now);
        preparing.push_back(clock.nsecsElapsed() / 1e6);
    }

    std::vector<double> keystrokes;
    qsizetype shown = 0;
    int charted = 0;
    for (int i = 0; i < runs; ++i) {
        // Lengths 0 to 8 cover the empty field up to the whole text, so nine runs give 81 samples
        // and the median is taken over all prefixes, not per length.
        for (int length = 0; length <= typed.size(); ++length) {
            QElapsedTimer clock;
            clock.start();
            const QList<int> filtered = table.filter(typed.left(length));
            const services::UserBuckets buckets = table.buckets(filtered);
            keystrokes.push_back(clock.nsecsElapsed() / 1e6);
            // Overwritten at each step; the last one is the full text, so this ends as the whole
            // query's matches.
            shown = filtered.size();
            // Reading the counts happens after the time was taken and makes use of the buckets.
            for (const services::UserBucket &bucket : buckets)
                charted += bucket.count;
        }
    }

    out << "admin_users_bench: " << userCount << " user rows, median of " << runs << " runs\n";
    out << QStringLiteral("%1: %2 ms\n").arg(u"copying the rows (baseline)"_qs, 40).arg(median(copying), 0, 'f', 2);
    out << QStringLiteral("%1: %2 ms\n").arg(u"preparing a loaded list"_qs, 40).arg(median(preparing), 0, 'f', 2);
    out << QStringLiteral("%1: %2 ms (goal < 16 ms; %3 rows match the whole query)\n")
               .arg(u"filter and buckets per keystroke"_qs, 40)
               .arg(median(keystrokes), 0, 'f', 2)
               .arg(shown);
    return charted >= 0 ? 0 : 1;
}
