// What the back end granted for one reported activity.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace hortana::services {

struct ActivityResult
{
    bool awarded = false;
    qint64 mossbitsEarned = 0;
    qint64 xpEarned = 0;
    bool capReached = false;
    QString reason = QStringLiteral("unknown");

    [[nodiscard]] static ActivityResult skipped();
    [[nodiscard]] static ActivityResult error();
    // One reply row: booleans as they are, numbers truncated, missing values defaulted.
    [[nodiscard]] static ActivityResult fromRow(const nlohmann::ordered_json &row);

    bool operator==(const ActivityResult &) const = default;
};

} // namespace hortana::services
