// Dates and times written as the user's locale writes them, through ICU's pattern
// generator: a skeleton ("yMd", "jm", "yMMMd", "Hm") names the fields, the locale orders
// and punctuates them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace hortana::services {

class LocaleFormat final
{
public:
    // `time` in the local time zone; `localeName` as "de", "en" or "en_US". An invalid
    // time gives the empty text.
    [[nodiscard]] static QString format(const QDateTime &time, const QString &skeleton, const QString &localeName);
    // The same in `zone` instead of the local time zone.
    [[nodiscard]] static QString format(const QDateTime &time, const QString &skeleton, const QString &localeName,
                                        const QTimeZone &zone);
    // The numeric date followed by the hour and minute ("14.3.2026 09:30").
    [[nodiscard]] static QString dateAndTime(const QDateTime &time, const QString &localeName);
};

} // namespace hortana::services
