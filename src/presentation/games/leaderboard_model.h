// The quiz leaderboards of one view: this week's and the all-time top 20 (fewer once blocked
// players are dropped), each pending until its answer comes; a failed read shows as empty.
// Rows: {userId, nickname, avatarUrl, points, gameType, rankEmoji, hasRank, podiumRingColor,
// podiumGlow, ringColor, ringGlow}.
#pragma once

#include "domain/community/user_score.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class LeaderboardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool weeklyPending READ weeklyPending NOTIFY changed)
    Q_PROPERTY(bool allTimePending READ allTimePending NOTIFY changed)
    Q_PROPERTY(QVariantList weekly READ weekly NOTIFY changed)
    Q_PROPERTY(QVariantList allTime READ allTime NOTIFY changed)

public:
    struct Backend
    {
        std::function<QCoro::Task<QList<domain::UserScore>>()> weekly;
        std::function<QCoro::Task<QList<domain::UserScore>>()> allTime;
    };
    // A scene's lists; none: the app's leaderboards.
    static void install(std::optional<Backend> backend);

    explicit LeaderboardModel(QObject *parent = nullptr);

    [[nodiscard]] bool weeklyPending() const { return m_weeklyPending; }
    [[nodiscard]] bool allTimePending() const { return m_allTimePending; }
    [[nodiscard]] QVariantList weekly() const { return m_weekly; }
    [[nodiscard]] QVariantList allTime() const { return m_allTime; }

    // Requests both lists again; a later answer replaces an earlier one still on its way.
    Q_INVOKABLE void load();
    // Only this week's list (the home page's two best).
    Q_INVOKABLE void loadWeekly();

    [[nodiscard]] static QVariantMap row(const domain::UserScore &score);

signals:
    void changed();

private:
    void read(bool weekly);

    std::shared_ptr<const Backend> m_backend;
    bool m_weeklyPending = false;
    bool m_allTimePending = false;
    QVariantList m_weekly;
    QVariantList m_allTime;
    int m_weeklyGeneration = 0;
    int m_allTimeGeneration = 0;
};

} // namespace hortana::presentation
