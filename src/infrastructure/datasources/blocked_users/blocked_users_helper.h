// The ids of the users the signed-in user has blocked, for lists that hide them.
#pragma once

#include "infrastructure/cloud/cloud_service.h"

#include <QSet>
#include <QStringList>

namespace hortana::infrastructure {

class BlockedUsersHelper final
{
public:
    explicit BlockedUsersHelper(CloudService &cloud) : m_cloud(cloud) {}

    // Empty (and an error log) without a signed-in user; a failing read throws.
    [[nodiscard]] QCoro::Task<QStringList> getBlockedUserIds();

private:
    CloudService &m_cloud;
};

// Keeps, in order, the values whose author id `authorOf` gives is not blocked.
template <class T, class AuthorOf>
[[nodiscard]] QList<T> withoutBlocked(const QList<T> &values, const QStringList &blockedIds, AuthorOf authorOf)
{
    const QSet<QString> blocked(blockedIds.begin(), blockedIds.end());
    QList<T> kept;
    for (const T &value : values)
        if (!blocked.contains(authorOf(value)))
            kept.append(value);
    return kept;
}

} // namespace hortana::infrastructure
