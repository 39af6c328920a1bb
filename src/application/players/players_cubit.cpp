// The players cubit.
#include "application/players/players_cubit.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::application {

QCoro::Task<> PlayersCubit::loadPlayers()
{
    emitState(PlayersLoading{});
    QPointer<PlayersCubit> self(this);
    const domain::Result<QList<domain::CustomUser>> players = co_await m_users->getAllPlayers();
    domain::Result<QStringList> blocked = QStringList();
    if (players && m_blocks)
        blocked = co_await m_blocks->getBlockedUserIds();
    if (!self)
        co_return;
    if (!players || !blocked) {
        domain::logger.error(u"Error loading players"_qs,
                             failureName(!players ? players.error() : blocked.error()));
        const QString key = u"tERROR_LOADING_PLAYERS"_qs;
        emitState(PlayersError{m_translate ? m_translate(key, {}) : key});
        co_return;
    }
    QList<domain::CustomUser> shown;
    for (const domain::CustomUser &player : *players) {
        if (!blocked->contains(player.id))
            shown.append(player);
    }
    emitState(PlayersLoaded{shown});
}

} // namespace hortana::application
