// The games section's players: the page's own players cubit, loaded once a visit, and the
// players who have played more than ten games in the order it gives them, without those
// the signed-in user blocked. Rows: {id, nickname, avatar, ringColor, ringGlow, mossbits,
// playedGames}.
#pragma once

#include "application/players/players_cubit.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class PlayersModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "initial", "loading", "loaded" or "error".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)

public:
    // A scene's cubit; none: a fresh one of the app's.
    static void install(std::optional<std::function<std::shared_ptr<application::PlayersCubit>()>> cubit);

    explicit PlayersModel(QObject *parent = nullptr);

    [[nodiscard]] QString state() const { return m_state; }
    [[nodiscard]] QString errorMessage() const { return m_error; }
    [[nodiscard]] QVariantList players() const { return m_players; }

    // Players are listed from this many played games on.
    static constexpr qint64 minimumPlayedGames = 11;
    // The picture of a player without one of their own.
    static inline const QString logoAsset = QStringLiteral("assets/logos/Hortana_logo-solo2.png");

    [[nodiscard]] static QVariantList rowsFor(const QList<domain::CustomUser> &users);

signals:
    void changed();

private:
    void read();

    std::shared_ptr<application::PlayersCubit> m_cubit;
    QString m_state = QStringLiteral("initial");
    QString m_error;
    QVariantList m_players;
};

} // namespace hortana::presentation
