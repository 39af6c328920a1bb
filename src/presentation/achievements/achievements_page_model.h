// The achievements page's data: the cached list shown at once, a fresh fetch with at most
// one evaluation a minute on opening, a pull that always evaluates, the claims, and the
// tabs' lists (daily and weekly goals with their combos, the ordered lifetime cards).
#pragma once

#include "services/achievements/user_achievement.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class AchievementsPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    Q_PROPERTY(QVariantList daily READ daily NOTIFY listChanged)
    Q_PROPERTY(QVariantList weekly READ weekly NOTIFY listChanged)
    // The combo of each period as an item map, or null.
    Q_PROPERTY(QVariant dailyCombo READ dailyCombo NOTIFY listChanged)
    Q_PROPERTY(QVariant weeklyCombo READ weeklyCombo NOTIFY listChanged)
    // Completed goals of each period, combos aside.
    Q_PROPERTY(int dailyDone READ dailyDone NOTIFY listChanged)
    Q_PROPERTY(int weeklyDone READ weeklyDone NOTIFY listChanged)
    // When each period resets: the combo's end, else the first goal's; null without either.
    Q_PROPERTY(QVariant dailyEnd READ dailyEnd NOTIFY listChanged)
    Q_PROPERTY(QVariant weeklyEnd READ weeklyEnd NOTIFY listChanged)
    // The lifetime cards in their order; the first claimed one not on top has "dividerAbove".
    Q_PROPERTY(QVariantList lifetime READ lifetime NOTIFY listChanged)
    Q_PROPERTY(int lifetimeClaimed READ lifetimeClaimed NOTIFY listChanged)
    // A tab's dot: an achievement of its period (a combo included) waits to be claimed.
    Q_PROPERTY(bool dailyDot READ dailyDot NOTIFY listChanged)
    Q_PROPERTY(bool weeklyDot READ weeklyDot NOTIFY listChanged)
    Q_PROPERTY(bool lifetimeDot READ lifetimeDot NOTIFY listChanged)

public:
    struct Sources
    {
        // The service's list of at most five minutes ago, else none.
        std::function<std::optional<QList<services::UserAchievement>>()> cachedSnapshot;
        std::function<QCoro::Task<QList<services::UserAchievement>>()> fetchAll;
        std::function<QCoro::Task<qint64>()> evaluate;
        // The Mossbits granted, 0 for none.
        std::function<QCoro::Task<qint64>(QString key)> claim;
        std::function<std::optional<QDateTime>()> lastEvaluation;
        // The achievements badge: asked again; one fewer after a claim.
        std::function<void()> refreshBadge;
        std::function<void()> markClaimed;
        // The signed-in user's record read again (the balance chip follows it).
        std::function<void()> refreshUser;
        std::function<QDateTime()> now;
    };

    explicit AchievementsPageModel(QObject *parent = nullptr);
    // The sources of the models made from now on (a scene's); none goes back to the app's.
    static void install(std::optional<Sources> sources);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList daily() const { return m_daily; }
    [[nodiscard]] QVariantList weekly() const { return m_weekly; }
    [[nodiscard]] QVariant dailyCombo() const { return m_dailyCombo; }
    [[nodiscard]] QVariant weeklyCombo() const { return m_weeklyCombo; }
    [[nodiscard]] int dailyDone() const { return m_dailyDone; }
    [[nodiscard]] int weeklyDone() const { return m_weeklyDone; }
    [[nodiscard]] QVariant dailyEnd() const { return m_dailyEnd; }
    [[nodiscard]] QVariant weeklyEnd() const { return m_weeklyEnd; }
    [[nodiscard]] QVariantList lifetime() const { return m_lifetime; }
    [[nodiscard]] int lifetimeClaimed() const { return m_lifetimeClaimed; }
    [[nodiscard]] bool dailyDot() const { return m_dots[0]; }
    [[nodiscard]] bool weeklyDot() const { return m_dots[1]; }
    [[nodiscard]] bool lifetimeDot() const { return m_dots[2]; }

    // The cached list at once when there is one, then a fresh fetch (evaluating unless the
    // last evaluation is at most 60 seconds old).
    Q_INVOKABLE void open();
    // Evaluates, fetches and asks the badge again.
    Q_INVOKABLE void refresh();
    // Claims one achievement; a granted reward says `rewarded` before the list moves on.
    Q_INVOKABLE void claim(const QString &key);
    // The countdown chip of a period end: {"key", "values"}, empty without an end.
    Q_INVOKABLE QVariantMap countdown(const QVariant &periodEnd) const;
    // The item map of one achievement, as the lists hold it.
    [[nodiscard]] static QVariantMap itemOf(const services::UserAchievement &achievement);

signals:
    void listChanged();
    void rewarded(int amount);
    // A refresh ended (the pull's spinner stops).
    void refreshed();

private:
    void show(const QList<services::UserAchievement> &list);

    friend QCoro::Task<> runAchievementsEvaluation(QPointer<AchievementsPageModel> self, Sources sources);
    friend QCoro::Task<> runAchievementsLoadFresh(QPointer<AchievementsPageModel> self);
    friend QCoro::Task<> runAchievementsRefresh(QPointer<AchievementsPageModel> self);
    friend QCoro::Task<> runAchievementsClaim(QPointer<AchievementsPageModel> self, QString key);

    Sources m_sources;
    bool m_loading = true;
    QVariantList m_daily;
    QVariantList m_weekly;
    QVariant m_dailyCombo;
    QVariant m_weeklyCombo;
    int m_dailyDone = 0;
    int m_weeklyDone = 0;
    QVariant m_dailyEnd;
    QVariant m_weeklyEnd;
    QVariantList m_lifetime;
    int m_lifetimeClaimed = 0;
    bool m_dots[3] = {false, false, false};
};

} // namespace hortana::presentation
