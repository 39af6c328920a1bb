// The achievements page's loads, claims and tab lists.
#include "presentation/achievements/achievements_page_model.h"

#include "application/badges/badge_cubit.h"
#include "application/user/user_cubit.h"
#include "domain/core/logger.h"
#include "presentation/achievements/achievement_look.h"
#include "presentation/core/app_state_access.h"
#include "services/achievements/user_achievements_service.h"

#include <algorithm>
#include <climits>

namespace hortana::presentation {

namespace {

// Opening the page again within a minute of an evaluation only fetches.
constexpr qint64 evaluationPauseSeconds = 60;

using services::UserAchievement;

// The function-local static is built on the first call and then shared by every model, and the
// returned reference lets `install` replace it in place. An empty optional makes the constructor
// fall back to the app's own services.
std::optional<AchievementsPageModel::Sources> &installedAchievementsSources()
{
    static std::optional<AchievementsPageModel::Sources> sources;
    return sources;
}

// Each function stays empty when its service is not there, so every user of a source tests it
// before calling. Without the achievements service, for instance, fetching yields an empty list
// and evaluating yields 0, and the page still leaves its loading state.
AchievementsPageModel::Sources achievementsAppSources()
{
    AchievementsPageModel::Sources sources;
    sources.now = [] { return QDateTime::currentDateTime(); };
    if (const auto service = appService<services::UserAchievementsService>()) {
        sources.cachedSnapshot = [service] { return service->cachedSnapshot(); };
        sources.fetchAll = [service] { return service->fetchAll(); };
        sources.evaluate = [service] { return service->evaluate(); };
        sources.claim = [service](QString key) { return service->claim(std::move(key)); };
        sources.lastEvaluation = [service] { return service->lastEvaluation(); };
    }
    if (const auto badge = appService<application::AchievementsBadgeCubit>()) {
        // A weak pointer keeps a page, or a coroutine holding a copy of the sources, from
        // prolonging the cubit's life. Once the cubit is gone the lock fails and the call does
        // nothing.
        const std::weak_ptr<application::AchievementsBadgeCubit> weak = badge;
        sources.refreshBadge = [weak] {
            if (const auto held = weak.lock())
                (void)held->refresh();
        };
        sources.markClaimed = [weak] {
            if (const auto held = weak.lock())
                held->markClaimed();
        };
    }
    if (const auto users = appService<application::UserCubit>()) {
        const std::weak_ptr<application::UserCubit> weak = users;
        sources.refreshUser = [weak] {
            if (const auto held = weak.lock())
                (void)held->refresh();
        };
    }
    return sources;
}

// The reference is held across the await, so the caller must keep `sources` alive until this task
// ends. The callers here do so by awaiting it with a copy in their own coroutine frame.
QCoro::Task<QList<UserAchievement>> fetched(const AchievementsPageModel::Sources &sources)
{
    if (!sources.fetchAll)
        co_return {};
    co_return co_await sources.fetchAll();
}

QCoro::Task<qint64> evaluated(const AchievementsPageModel::Sources &sources)
{
    if (!sources.evaluate)
        co_return 0;
    co_return co_await sources.evaluate();
}

// Calling an empty `std::function` throws `std::bad_function_call`, so optional actions go through
// this test.
void call(const std::function<void()> &action)
{
    if (action)
        action();
}

// Combos carry a period like ordinary goals, so they are recognised by key. `show` uses this to
// keep them out of the goal lists and the done counts, because each has its own property.
bool isCombo(const UserAchievement &a)
{
    return a.achievementKey == u"daily_combo" || a.achievementKey == u"weekly_combo";
}

// An absent time becomes an invalid QVariant, which `countdown` later reads as no period end.
QVariant timeOf(const std::optional<QDateTime> &time)
{
    return time ? QVariant(*time) : QVariant();
}

} // namespace

// Evaluates, fetches and shows the fresh list, then asks the badge again; a closed page stops
// after any step.
QCoro::Task<> runAchievementsEvaluation(QPointer<AchievementsPageModel> self, AchievementsPageModel::Sources sources)
{
    (void)co_await evaluated(sources);
    // The page may have been destroyed while the await was suspended, so the guarded pointer is
    // tested after each one. `sources` is a by-value parameter and therefore stays usable without
    // the page. Exceptions are not caught here but reach the awaiting load or refresh, which logs
    // them.
    if (!self)
        co_return;
    const QList<UserAchievement> fresh = co_await fetched(sources);
    if (!self)
        co_return;
    // The list is shown before the badge is asked again, so a throwing evaluation or fetch skips
    // both and leaves the earlier list standing.
    self->show(fresh);
    call(sources.refreshBadge);
}

QCoro::Task<> runAchievementsLoadFresh(QPointer<AchievementsPageModel> self)
{
    // The copy is taken before the first suspension, while the page certainly exists, so later
    // steps never read `m_sources` through a pointer that may have become null.
    const AchievementsPageModel::Sources sources = self->m_sources;
    try {
        const QList<UserAchievement> first = co_await fetched(sources);
        if (!self)
            co_return;
        // The first fetch is shown before the slower path of evaluating and fetching again, so the
        // page has content even if that path fails.
        self->show(first);
        const std::optional<QDateTime> last = sources.lastEvaluation ? sources.lastEvaluation() : std::nullopt;
        const QDateTime now = sources.now ? sources.now() : QDateTime::currentDateTime();
        // An evaluation 60 seconds old still counts as recent and ends the load here, while one 61
        // seconds old is repeated. With no known last evaluation the load goes on to evaluate.
        if (last && last->secsTo(now) <= evaluationPauseSeconds)
            co_return;
        co_await runAchievementsEvaluation(self, sources);
    } catch (const std::exception &error) {
        domain::logger.error(u"Achievements: load failed"_qs, QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> runAchievementsRefresh(QPointer<AchievementsPageModel> self)
{
    try {
        co_await runAchievementsEvaluation(self, self->m_sources);
    } catch (const std::exception &error) {
        domain::logger.error(u"Achievements: refresh failed"_qs, QString::fromUtf8(error.what()));
    }
    // Emitted after a failure as well as a success, since the catch above falls through to here.
    // Otherwise a failed pull would leave its spinner turning.
    if (self)
        emit self->refreshed();
}

QCoro::Task<> runAchievementsClaim(QPointer<AchievementsPageModel> self, QString key)
{
    const AchievementsPageModel::Sources sources = self->m_sources;
    // Stays 0 when there is no claim source or the claim throws, so both cases skip the reward
    // steps below but still reach the snapshot.
    qint64 reward = 0;
    try {
        if (sources.claim)
            reward = co_await sources.claim(key);
    } catch (const std::exception &error) {
        domain::logger.error(u"Achievements: claim failed"_qs, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (reward > 0) {
        // The reward is 64 bits wide and the signal carries an int, so a larger amount is capped
        // at INT_MAX instead of wrapping to a wrong number.
        emit self->rewarded(int(std::min<qint64>(reward, INT_MAX)));
        call(sources.markClaimed);
        call(sources.refreshUser);
    }
    // Runs whatever the claim's result was and takes the service's cached list without another
    // fetch. When the cache has nothing to give, the list on the page stays as it was.
    if (sources.cachedSnapshot)
        if (const auto cached = sources.cachedSnapshot())
            self->show(*cached);
}

AchievementsPageModel::AchievementsPageModel(QObject *parent)
    : QObject(parent)
    , m_sources(installedAchievementsSources() ? *installedAchievementsSources() : achievementsAppSources())
{
}

// The constructor copies the sources, so models that already exist keep theirs. Install before
// creating the model that should use them.
void AchievementsPageModel::install(std::optional<Sources> sources)
{
    installedAchievementsSources() = std::move(sources);
}

// The cached list is shown synchronously, then the coroutine starts. Dropping its task does not
// cancel it; it runs on and checks its guarded pointer instead.
void AchievementsPageModel::open()
{
    if (m_sources.cachedSnapshot)
        if (const auto cached = m_sources.cachedSnapshot())
            show(*cached);
    runAchievementsLoadFresh(QPointer<AchievementsPageModel>(this));
}

void AchievementsPageModel::refresh()
{
    runAchievementsRefresh(QPointer<AchievementsPageModel>(this));
}

void AchievementsPageModel::claim(const QString &key)
{
    runAchievementsClaim(QPointer<AchievementsPageModel>(this), key);
}

QVariantMap AchievementsPageModel::countdown(const QVariant &periodEnd) const
{
    const std::optional<QDateTime> end =
        periodEnd.isValid() && !periodEnd.isNull() ? std::optional(periodEnd.toDateTime()) : std::nullopt;
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    const auto label = resetCountdown(end, now);
    if (!label)
        return {};
    return {{u"key"_qs, label->key}, {u"values"_qs, label->values}};
}

// The map's keys are the contract with the QML cards, so renaming one breaks them without a
// compile error. A goal without a screen gets an empty route name, and `dividerAbove` starts false
// because it depends on the card's place in the list, which `show` knows.
QVariantMap AchievementsPageModel::itemOf(const UserAchievement &a)
{
    const auto route = routeForAchievement(a.achievementKey);
    return {{u"key"_qs, a.achievementKey},
            {u"period"_qs, a.period},
            {u"tier"_qs, a.tier},
            {u"titleKey"_qs, a.titleKey},
            {u"descriptionKey"_qs, a.descriptionKey},
            {u"target"_qs, a.targetValue},
            {u"current"_qs, a.currentValue},
            {u"mossbits"_qs, a.mossbits},
            {u"periodEnd"_qs, a.periodEnd},
            {u"completed"_qs, a.completedAt.has_value()},
            {u"claimed"_qs, a.claimedAt.has_value()},
            {u"ready"_qs, a.readyToClaim()},
            {u"fraction"_qs, a.progressFraction()},
            {u"icon"_qs, iconForAchievement(a.achievementKey)},
            {u"accent"_qs, accentForAchievement(a.achievementKey).name()},
            {u"route"_qs, route ? route->name : QString()},
            {u"routeArgs"_qs, route ? route->args : QVariantMap()},
            {u"palette"_qs, TierPalette::forAchievement(a.tier, a.achievementKey).toMap()},
            {u"dividerAbove"_qs, false}};
}

// Rebuilds every property from one list and emits a single `listChanged` at the end, so bindings
// never see a mix of old and new values.
void AchievementsPageModel::show(const QList<UserAchievement> &list)
{
    const auto periodItems = [&](const QString &period) {
        QList<UserAchievement> items;
        for (const UserAchievement &a : list)
            if (a.period == period && !isCombo(a))
                items << a;
        // The stable sort keeps goals with equal sort order as the source list had them, so they
        // don't swap places between loads.
        std::stable_sort(items.begin(), items.end(), [](const auto &x, const auto &y) { return x.sortOrder < y.sortOrder; });
        return items;
    };
    const auto comboOf = [&](const QString &key) -> std::optional<UserAchievement> {
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto &a) { return a.achievementKey == key; });
        return found == list.end() ? std::nullopt : std::optional(*found);
    };
    const auto toItems = [](const QList<UserAchievement> &items) {
        QVariantList out;
        for (const UserAchievement &a : items)
            out << itemOf(a);
        return out;
    };
    const auto doneOf = [](const QList<UserAchievement> &items) {
        return int(std::count_if(items.begin(), items.end(), [](const auto &a) { return a.completedAt.has_value(); }));
    };
    // A combo that is present decides alone: if it has no end the result is null, even when the
    // goals have one.
    const auto endOf = [](const std::optional<UserAchievement> &combo, const QList<UserAchievement> &items) {
        if (combo)
            return timeOf(combo->periodEnd);
        return items.isEmpty() ? QVariant() : timeOf(items.first().periodEnd);
    };

    const QList<UserAchievement> daily = periodItems(u"daily"_qs);
    const QList<UserAchievement> weekly = periodItems(u"weekly"_qs);
    const auto dailyCombo = comboOf(u"daily_combo"_qs);
    const auto weeklyCombo = comboOf(u"weekly_combo"_qs);
    QList<UserAchievement> lifetime;
    for (const UserAchievement &a : list)
        if (a.period == u"lifetime")
            lifetime << a;
    lifetime = lifetimeOrder(std::move(lifetime));

    m_daily = toItems(daily);
    m_weekly = toItems(weekly);
    m_dailyCombo = dailyCombo ? QVariant(itemOf(*dailyCombo)) : QVariant();
    m_weeklyCombo = weeklyCombo ? QVariant(itemOf(*weeklyCombo)) : QVariant();
    m_dailyDone = doneOf(daily);
    m_weeklyDone = doneOf(weekly);
    m_dailyEnd = endOf(dailyCombo, daily);
    m_weeklyEnd = endOf(weeklyCombo, weekly);
    m_lifetime = toItems(lifetime);
    // The index is taken from `lifetime` but applied to `m_lifetime`, which works because
    // `toItems` keeps order and length. Cards claimed as no, no, yes give index 2; yes, yes gives
    // -1 and no divider.
    if (const int divider = claimedDividerIndex(lifetime); divider >= 0) {
        // `toMap` returns a copy, so the changed map has to be written back into the list.
        QVariantMap item = m_lifetime[divider].toMap();
        item[u"dividerAbove"_qs] = true;
        m_lifetime[divider] = item;
    }
    m_lifetimeClaimed = int(std::count_if(lifetime.begin(), lifetime.end(), [](const auto &a) { return a.claimedAt.has_value(); }));
    // Scans the full list, not the filtered goals, so a combo that is ready lights its tab's dot
    // too.
    const auto waiting = [&](const QString &period) {
        return std::any_of(list.begin(), list.end(), [&](const auto &a) { return a.period == period && a.readyToClaim(); });
    };
    m_dots[0] = waiting(u"daily"_qs);
    m_dots[1] = waiting(u"weekly"_qs);
    m_dots[2] = waiting(u"lifetime"_qs);
    m_loading = false;
    emit listChanged();
}

} // namespace hortana::presentation
