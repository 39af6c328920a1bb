// The game hub's tiles for the signed-in user: each game's texts and badge, whether it is
// open and, when not, how long or how many Mossbits it still needs. Rebuilt on every new
// user state, so a tile opens as soon as a refreshed balance reaches its rule; the
// countdown does not tick by itself.
#pragma once

#include "application/core/state_holder.h"
#include "application/user/user_cubit.h"
#include "domain/games/game_unlock.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GameHubModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY changed)
    // {key, titleKey, descriptionKey, unlocked, countdownKey, countdownArgs}, in tile order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)

public:
    struct Backend
    {
        const application::Cubit<application::UserState> *users = nullptr;
        std::function<domain::GameUnlockChecker::Instant()> now;
    };
    // A scene's user state and clock; none: the app's.
    static void install(std::optional<Backend> backend);

    explicit GameHubModel(QObject *parent = nullptr);

    [[nodiscard]] bool hasUser() const { return m_hasUser; }
    [[nodiscard]] QVariantList tiles() const { return m_tiles; }

    // Opens the game of an open tile above the hub; a locked or unknown one opens nothing.
    Q_INVOKABLE bool open(const QString &gameKey);

signals:
    void changed();
    // A game that has no page in this version: the reason to show.
    void unavailable(const QString &messageKey);

private:
    void rebuild();

    QPointer<const application::Cubit<application::UserState>> m_users;
    std::function<domain::GameUnlockChecker::Instant()> m_now;
    bool m_hasUser = false;
    QVariantList m_tiles;
};

} // namespace hortana::presentation
