// The signed-in user's remaining plant identifications.
#pragma once

#include "domain/core/map_reader.h"

#include <QDateTime>

#include <optional>

namespace hortana::domain {

// Immutable; no value equality.
class PlantnetQuota final
{
public:
    PlantnetQuota(qint64 limit, qint64 remaining, std::optional<QDateTime> resetAt)
        : m_limit(limit), m_remaining(remaining), m_resetAt(std::move(resetAt))
    {
    }

    // The answer of "get_plantnet_quota"; never fails: counts that are not
    // integers read 0, a reset time that does not parse reads none.
    [[nodiscard]] static PlantnetQuota fromJson(const Json &map);

    [[nodiscard]] qint64 limit() const { return m_limit; }
    [[nodiscard]] qint64 remaining() const { return m_remaining; }
    // In local time.
    [[nodiscard]] const std::optional<QDateTime> &resetAt() const { return m_resetAt; }

private:
    qint64 m_limit;
    qint64 m_remaining;
    std::optional<QDateTime> m_resetAt;
};

} // namespace hortana::domain
