// This year in the local calendar, kept until the clock leaves it.
#include "domain/core/local_year.h"

#include <QDateTime>

namespace hortana::domain {

int currentLocalYear()
{
    // The year and the UTC instants where it begins and ends locally; a clock set back
    // or a new year finds itself outside and reads the calendar again.
    struct Cached
    {
        int year = 0;
        qint64 fromMs = 0;
        qint64 untilMs = -1;
    };
    thread_local Cached cached;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now < cached.fromMs || now >= cached.untilMs) {
        const int year = QDate::currentDate().year();
        cached = {year, QDateTime(QDate(year, 1, 1), QTime(0, 0)).toMSecsSinceEpoch(),
                  QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)).toMSecsSinceEpoch()};
        // Read between the two calls across New Year: the next call reads again.
        if (now < cached.fromMs || now >= cached.untilMs)
            cached.untilMs = cached.fromMs;
    }
    return cached.year;
}

} // namespace hortana::domain
