// The hub's tiles and what each opens.
#include "presentation/games/game_hub_model.h"

#include "app/router/app_router.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/navigation_destinations.h"

namespace hortana::presentation {

namespace {

using domain::GameUnlockChecker;

// The static local is built on first use, and handing out a reference lets install() write the
// same slot the constructor reads.
std::optional<GameHubModel::Backend> &installedHubBackend()
{
    static std::optional<GameHubModel::Backend> backend;
    return backend;
}

struct GameTexts
{
    const char *key;
    const char *titleKey;
    const char *descriptionKey;
};

// rebuild() uses the row textsFor() finds without a fallback, so each key that hubGameKeysFor()
// yields needs a row here. A row alone does not make a game open: that takes a route in
// destinationFor() or a branch in open().
constexpr GameTexts Texts[] = {
    {"plant_duel", "tGAME_PLANT_DUEL", "tGAMEDESCRIPTION_PLANT_DUEL"},
    {"relate_photos", "tGAME_RELATE_PHOTOS", "tGAMEDESCRIPTIONRELATEPHOTOS"},
    {"relate_mandala", "tGAME_RELATE_MANDALA", "tGAMEDESCRIPTIONRELATEMANDALA"},
    {"whoami_text", "tGAMEWHOAMITEXT", "tGAMEDESCRIPTIONWHOAMITEXT"},
    {"whoami_tcg", "tGAMEWHOAMITCG", "tGAMEDESCRIPTIONWHOAMITCG"},
    {"design_duell_cards", "tGAME_DESIGN_DUELL_CARDS", "tGAMEDESCRIPTION_DESIGN_DUELL_CARDS"},
    {"hortana_tycoon", "tGAME_TYCOON", "tGAMEDESCRIPTION_TYCOON"},
};

// The result points into the static table, so it stays valid for the program's life; an unknown
// key gives nullptr.
const GameTexts *textsFor(const QString &key)
{
    for (const GameTexts &texts : Texts) {
        if (key == QLatin1StringView(texts.key))
            return &texts;
    }
    return nullptr;
}

// The route each game opens with its arguments; none: no page of its own yet.
std::optional<QVariantMap> destinationFor(const QString &key)
{
    const auto push = [](const char *route, QVariantMap args = {}) {
        return QVariantMap{{u"verb"_qs, u"push"_qs}, {u"route"_qs, QString::fromLatin1(route)}, {u"args"_qs, args}};
    };
    if (key == u"plant_duel")
        return push("GamePlantDuelPlayRoute");
    // Two tiles can share one route and differ only in gameMode: relate_photos sends "image",
    // relate_mandala sends "mandala".
    if (key == u"relate_photos")
        return push("GameRelatePlayRoute", {{u"gameMode"_qs, u"image"_qs}});
    if (key == u"relate_mandala")
        return push("GameRelatePlayRoute", {{u"gameMode"_qs, u"mandala"_qs}});
    if (key == u"whoami_text")
        return push("GameWhoAmIPlayRoute", {{u"gameMode"_qs, u"text"_qs}});
    if (key == u"whoami_tcg")
        return push("GameWhoAmIPlayRoute", {{u"gameMode"_qs, u"tcg"_qs}});
    if (key == u"hortana_tycoon")
        return push("TycoonStartRoute");
    // design_duell_cards would end here too, but open() handles it before asking for a
    // destination.
    return std::nullopt;
}

} // namespace

void GameHubModel::install(std::optional<Backend> backend)
{
    // Models copy the backend's values when constructed, so a change here reaches only models
    // created afterwards.
    installedHubBackend() = std::move(backend);
}

GameHubModel::GameHubModel(QObject *parent)
    : QObject(parent)
{
    // An installed backend wins even when its users are null: the app's cubit is then not
    // consulted and the hub has no tiles. A missing clock is still filled in below.
    if (installedHubBackend()) {
        m_users = installedHubBackend()->users;
        m_now = installedHubBackend()->now;
    } else if (const auto users = appService<application::UserCubit>()) {
        m_users = users.get();
    }
    if (!m_now)
        m_now = &GameUnlockChecker::currentInstant;
    if (m_users)
        connect(m_users, &application::StateHolder::stateChanged, this, &GameHubModel::rebuild);
    // The signal reports later changes only, so the tiles for the current state are built here.
    rebuild();
}

void GameHubModel::rebuild()
{
    const std::optional<domain::CustomUser> user = m_users ? m_users->state().user : std::nullopt;
    m_hasUser = user.has_value();
    m_tiles.clear();
    if (user) {
        // One instant serves the whole pass, so a tile's unlocked flag and its countdown cannot
        // disagree because time moved between the two calls.
        const GameUnlockChecker::Instant now = m_now();
        for (const QString &key : domain::hubGameKeysFor(user->role)) {
            const GameTexts *texts = textsFor(key);
            const domain::UnlockText countdown = GameUnlockChecker::unlockCountdown(key, *user, now);
            m_tiles << QVariantMap{{u"key"_qs, key},
                                   {u"titleKey"_qs, QString::fromLatin1(texts->titleKey)},
                                   {u"descriptionKey"_qs, QString::fromLatin1(texts->descriptionKey)},
                                   {u"unlocked"_qs, GameUnlockChecker::isUnlocked(key, *user, now)},
                                   {u"countdownKey"_qs, countdown.key},
                                   {u"countdownArgs"_qs, countdown.args}};
        }
    }
    // Also sent without a user, so that views drop the tiles of a user who has gone.
    emit changed();
}

// Looks the game up in the tiles rather than checking the clock again: a game whose unlock time
// has passed stays closed until rebuild() runs. Unknown and locked games return false without a
// signal; only an unlocked game with no destination emits unavailable().
bool GameHubModel::open(const QString &gameKey)
{
    const auto tile = std::find_if(m_tiles.cbegin(), m_tiles.cend(), [&gameKey](const QVariant &entry) {
        return entry.toMap().value(u"key"_qs).toString() == gameKey;
    });
    if (tile == m_tiles.cend() || !tile->toMap().value(u"unlocked"_qs).toBool())
        return false;
    // The design duel is a plain page of its own, with the field's size.
    if (gameKey == u"design_duell_cards") {
        app::AppRouter *router = NavigationDestinations::router();
        return router && router->pushPage(u"qrc:/qt/qml/Hortana/DesignDuel/DesignDuellCardsPage.qml"_qs,
                                          {{u"rows"_qs, 3}, {u"cols"_qs, 3}});
    }
    const std::optional<QVariantMap> destination = destinationFor(gameKey);
    if (!destination) {
        emit unavailable(u"tGAME_NOT_AVAILABLE_YET"_qs);
        return false;
    }
    return NavigationDestinations::activate(*destination);
}

} // namespace hortana::presentation
