// The players page's list.
#include "presentation/games/players_model.h"

#include "presentation/core/app_state_access.h"
#include "services/statistics/user_rank_progress.h"

#include <QColor>

namespace hortana::presentation {

namespace {

// Mirrors the state of a players cubit into plain properties for QML and turns its users into
// rows. The cubit comes from the installed factory or from the app, and is fetched once, while the
// model is constructed. From then on each state change runs read(), which replaces state, error
// and rows together and emits a single changed().
std::optional<std::function<std::shared_ptr<application::PlayersCubit>()>> &installedPlayersCubit()
{
    static std::optional<std::function<std::shared_ptr<application::PlayersCubit>()>> cubit;
    return cubit;
}

} // namespace

void PlayersModel::install(std::optional<std::function<std::shared_ptr<application::PlayersCubit>()>> cubit)
{
    installedPlayersCubit() = std::move(cubit);
}

PlayersModel::PlayersModel(QObject *parent)
    : QObject(parent)
    , m_cubit(installedPlayersCubit() ? (*installedPlayersCubit())() : appService<application::PlayersCubit>())
{
    // Without a cubit the model stays "initial" with no players.
    if (!m_cubit)
        return;
    // Connected before loadPlayers() starts, so no state it emits is missed; the read() in between
    // takes over the state the cubit already has.
    connect(m_cubit.get(), &application::StateHolder::stateChanged, this, &PlayersModel::read);
    read();
    (void)m_cubit->loadPlayers();
}

QVariantList PlayersModel::rowsFor(const QList<domain::CustomUser> &users)
{
    QVariantList rows;
    for (const domain::CustomUser &user : users) {
        // Ten played games are skipped and eleven are kept. The remaining users stay in the order
        // given.
        if (user.playedGames < minimumPlayedGames)
            continue;
        // A missing address and an empty one both end up as the logo.
        const QString avatar = user.avatarUrl.value_or(QString());
        rows << QVariantMap{{u"id"_qs, user.id},
                            {u"nickname"_qs, user.nickname.value_or(QString())},
                            {u"avatar"_qs, avatar.isEmpty() ? logoAsset : avatar},
                            {u"ringColor"_qs, QColor::fromRgba(services::getUserRankColor(user.usageTime))},
                            {u"ringGlow"_qs, services::rankHasGlow(user.usageTime)},
                            {u"mossbits"_qs, user.mossbits},
                            {u"playedGames"_qs, user.playedGames}};
    }
    return rows;
}

void PlayersModel::read()
{
    const application::PlayersState &state = m_cubit->state();
    // Cleared first so that an old error or list never outlives its state: going back to loading
    // empties the players.
    m_error.clear();
    m_players.clear();
    if (std::holds_alternative<application::PlayersLoading>(state)) {
        m_state = u"loading"_qs;
    } else if (const auto *loaded = std::get_if<application::PlayersLoaded>(&state)) {
        m_state = u"loaded"_qs;
        m_players = rowsFor(loaded->players);
    } else if (const auto *failed = std::get_if<application::PlayersError>(&state)) {
        m_state = u"error"_qs;
        m_error = failed->message;
    } else {
        m_state = u"initial"_qs;
    }
    emit changed();
}

} // namespace hortana::presentation
