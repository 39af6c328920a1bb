// The analytics' error tab on 5,000 log rows: grouping them by event and message, beside
// copying the rows (what any pass over them costs at least). Medians of several runs; the
// goal is under 20 ms.
#include "run_median.h"
#include "services/admin/admin_analytics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace hortana;
using bench::median;
using Json = nlohmann::ordered_json;

namespace {

// Builds one fixed set of log rows, then times two steps per run on it: a deep copy of the JSON
// array and the grouping of that copy. Both use the same clock, restarted between them, so the
// copy never counts towards the grouping. The group count of the last run goes into the printout
// and decides the exit code.
constexpr int rowCount = 5000;
constexpr int runs = 15;

Json logRows()
{
    Json rows = Json::array();
    for (int i = 0; i < rowCount; ++i) {
        // 7919 leaves 59 when divided by 60, so kind counts down as i rises: 0, 59, 58 and so on
        // through all 60 values. Each message therefore recurs 83 or 84 times, spread over the
        // whole list rather than in blocks.
        const int kind = (i * 7919) % 60;
        // The event follows from kind alone, so a message never appears under two events and the
        // rows hold 60 distinct pairs.
        rows.push_back({{"event", kind % 9 == 0 ? "log_fatal" : "log_error"},
                        {"message", "Failure " + std::to_string(kind)},
                        {"error", "Exception " + std::to_string(i % 13)},
                        {"stacktrace", "#0 frame " + std::to_string(i % 17) + "\n#1 main"},
                        {"user_nick", "gardener" + std::to_string(i % 400)},
                        {"app_version", "2." + std::to_string(i % 4)},
                        {"device", i % 2 ? "Linux" : "Android 14"},
                        {"created_at", "2026-12-01T10:00:00Z"}});
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const Json rows = logRows();
    std::vector<double> copying;
    std::vector<double> grouping;
    size_t groups = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const Json copy = rows;
        copying.push_back(clock.nsecsElapsed() / 1e6);
        clock.restart();
        // The temporary result is freed within this statement, so its release is part of the
        // grouping time.
        groups = services::groupErrorLogs(copy).size();
        grouping.push_back(clock.nsecsElapsed() / 1e6);
    }
    out << "admin_analytics_bench: " << rowCount << " log rows, median of " << runs << " runs\n";
    out << QStringLiteral("%1: %2 ms\n").arg(u"copying the rows (baseline)"_qs, 30).arg(median(copying), 0, 'f', 2);
    out << QStringLiteral("%1: %2 ms (goal < 20 ms; %3 groups)\n")
               .arg(u"grouping"_qs, 30)
               .arg(median(grouping), 0, 'f', 2)
               .arg(groups);
    // A missed time goal is only visible in the text; the exit code is 1 only when no group came
    // out.
    return groups > 0 ? 0 : 1;
}
