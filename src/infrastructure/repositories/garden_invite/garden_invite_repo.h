// Sharing a garden by invite code: creating an invite, looking a code up and
// accepting it.
#pragma once

#include "domain/core/result.h"
#include "domain/core/map_reader.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <utility>

namespace hortana::infrastructure {

class GardenInviteRepo final
{
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 validitySeconds = 604800; // 7 days

    // `clock` gives the current time (the system's when empty).
    explicit GardenInviteRepo(CloudService &cloud, Clock clock = {});

    // The signed-in user's id, or nothing.
    [[nodiscard]] std::optional<QString> uid() const;
    // The created row with its code; nothing when signed out or on any failure (logged).
    [[nodiscard]] QCoro::Task<std::optional<domain::Json>> createInvite(qint64 gardenId, QString role);
    // The invite's row; nothing for an unknown code or on any failure (logged).
    [[nodiscard]] QCoro::Task<std::optional<domain::Json>> findByCode(QString code);
    // The garden and the role granted. A refusal keeps the back end's text, which
    // names an "expired", "already used" or "own invite" invite.
    [[nodiscard]] QCoro::Task<domain::Result<std::pair<qint64, QString>>> accept(QString code);

private:
    CloudService &m_cloud;
    Clock m_clock;
};

} // namespace hortana::infrastructure
