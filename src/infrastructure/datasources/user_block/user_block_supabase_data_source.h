// The signed-in user's blocks of other users, in the cloud table "user_blocks".
#pragma once

#include "infrastructure/cloud/cloud_service.h"

#include <QStringList>

#include <optional>

namespace hortana::infrastructure {

struct BlockUserResult
{
    bool success = false;
    std::optional<QString> message;
};

// Every operation throws CloudAuthError("User not authenticated") without a session.
class UserBlockSupabaseDataSource final
{
public:
    static inline const QString AlreadyBlockedMessage = QStringLiteral(
        "Dieser Nutzer ist bereits blockiert. Starte die App neu, wenn noch Inhalte sichtbar sind.");

    explicit UserBlockSupabaseDataSource(CloudService &cloud) : m_cloud(cloud) {}

    // Other failures come back as a result without success and with their text.
    [[nodiscard]] QCoro::Task<BlockUserResult> blockUser(QString blockedUserId, bool isReported, bool isSpam);
    // Throws what the cloud throws.
    [[nodiscard]] QCoro::Task<> unblockUser(QString blockedUserId);
    [[nodiscard]] QCoro::Task<QStringList> getBlockedUserIds();

private:
    [[nodiscard]] QString requireUserId() const;

    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
