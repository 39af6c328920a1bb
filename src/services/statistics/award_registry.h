// The sixteen garden award ids with their pictures and title keys.
#pragma once

#include <QString>
#include <QStringList>

namespace hortana::services {

class AwardRegistry final
{
public:
    // Stored in a garden's unlocked awards and compared exactly, in evaluation order.
    [[nodiscard]] static const QStringList &awardIds();

    // The award's picture; "assets/awards/not_yet.png" for an id not in the table.
    [[nodiscard]] static QString icon(const QString &awardId);
    // The award's title key; "tAWARD_UNKNOWN" for an id not in the table.
    [[nodiscard]] static QString titleKey(const QString &awardId);
    // The award's description key; "" for an id not in the table.
    [[nodiscard]] static QString descriptionKey(const QString &awardId);
};

} // namespace hortana::services
