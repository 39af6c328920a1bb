// The player list of the community pages, without the users the signed-in user blocked.
#pragma once

#include "application/core/state_holder.h"
#include "domain/core/text_lookup.h"
#include "domain/repositories/user_block_repository.h"
#include "domain/repositories/user_repository.h"

#include <variant>

namespace hortana::application {

struct PlayersInitial
{
    bool operator==(const PlayersInitial &) const = default;
};
struct PlayersLoading
{
    bool operator==(const PlayersLoading &) const = default;
};
struct PlayersLoaded
{
    QList<domain::CustomUser> players;
    bool operator==(const PlayersLoaded &) const = default;
};
struct PlayersError
{
    QString message; // translated
    bool operator==(const PlayersError &) const = default;
};
using PlayersState = std::variant<PlayersInitial, PlayersLoading, PlayersLoaded, PlayersError>;

class PlayersCubit final : public Cubit<PlayersState>
{
    Q_OBJECT

public:
    PlayersCubit(domain::UserRepository *users, domain::UserBlockRepository *blocks, domain::TextLookup translate,
                 QObject *parent = nullptr)
        : Cubit(PlayersInitial{}, parent)
        , m_users(users)
        , m_blocks(blocks)
        , m_translate(std::move(translate))
    {
    }

    QCoro::Task<> loadPlayers();

private:
    domain::UserRepository *m_users;
    domain::UserBlockRepository *m_blocks;
    domain::TextLookup m_translate;
};

} // namespace hortana::application
