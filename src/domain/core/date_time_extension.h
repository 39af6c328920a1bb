// Cutting a time down to whole seconds for comparing last-modified stamps.
#pragma once

#include <QDateTime>

namespace hortana::domain {

class DateTimeExtension final
{
public:
    // The same instant without its fraction of a second, toward the earlier
    // time (also before 1970), keeping the time's UTC or local spec. The name
    // is the one callers know; it cuts to seconds.
    [[nodiscard]] static QDateTime roundToMilliseconds(const QDateTime &time)
    {
        const qint64 ms = time.toMSecsSinceEpoch();
        const qint64 remainder = ((ms % 1000) + 1000) % 1000;
        return time.addMSecs(-remainder);
    }
};

} // namespace hortana::domain
