// The badge counts and their text.
#include "presentation/core/badge_counts.h"

#include "app/startup/app_startup.h"
#include "application/badges/badge_cubit.h"
#include "application/user/user_cubit.h"
#include "presentation/shared/shared_singleton.h"

namespace hortana::presentation {

BadgeCounts &BadgeCounts::instance()
{
    static auto *counts = new BadgeCounts();
    return *counts;
}

BadgeCounts *BadgeCounts::create(QQmlEngine *, QJSEngine *engine)
{
    BadgeCounts &shared = instance();
    // Engines share the one instance, so the cubit is connected only the first time, or again once
    // the one followed before has gone.
    if (!shared.m_achievementsBadge.lock()) {
        if (app::AppStartup *startup = app::AppStartup::instance();
            startup && startup->services().isRegistered<application::AchievementsBadgeCubit>()) {
            auto &services = startup->services();
            const application::UserCubit *users =
                services.isRegistered<application::UserCubit>() ? services.get<application::UserCubit>().get() : nullptr;
            shared.followAchievements(services.get<application::AchievementsBadgeCubit>(), users);
        }
    }
    return sharedSingleton<BadgeCounts>(engine);
}

void BadgeCounts::followAchievements(std::shared_ptr<application::AchievementsBadgeCubit> badge,
                                     const application::Cubit<application::UserState> *users)
{
    // The old connections go first, so that following another cubit does not leave the previous
    // one still changing the count.
    disconnect(m_achievementsConnection);
    disconnect(m_usersConnection);
    m_achievementsBadge = badge;
    m_userId.clear();
    if (badge)
        m_achievementsConnection =
            connect(badge.get(), &application::StateHolder::stateChanged, this, &BadgeCounts::readAchievements);
    if (badge && users) {
        const std::weak_ptr<application::AchievementsBadgeCubit> weak = badge;
        // users is a plain pointer, used in this call and then only from its own signal, so it is
        // alive whenever this runs. The badge is held weakly and is not kept alive by the
        // connection.
        const auto askOnUserChange = [this, weak, users] {
            // Other changes of the user state keep the id and cause no refresh. As m_userId was
            // just cleared, the direct call below asks for a signed-in user but not for an empty
            // id.
            if (users->state().id == m_userId)
                return;
            m_userId = users->state().id;
            if (const auto held = weak.lock())
                (void)held->refresh();
        };
        m_usersConnection = connect(users, &application::StateHolder::stateChanged, this, askOnUserChange);
        askOnUserChange();
    }
    // The signal reports only later changes, so the present state is read once here; without a
    // badge this sets 0.
    readAchievements();
}

void BadgeCounts::readAchievements()
{
    const auto badge = m_achievementsBadge.lock();
    setAchievements(badge ? badge->state() : 0);
}

int BadgeCounts::count(const QString &name) const
{
    if (name == u"messages")
        return m_messages;
    if (name == u"market")
        return m_market;
    if (name == u"comments")
        return m_comments;
    if (name == u"achievements")
        return m_achievements;
    return 0;
}

QString BadgeCounts::countText(int count)
{
    // 99 stays "99", and 100 becomes "99+".
    return count > 99 ? u"99+"_qs : QString::number(count);
}

void BadgeCounts::set(int &field, int value)
{
    if (field == value)
        return;
    // The field is recognised by its address, so callers must pass the member itself, not a copy.
    // Equal values have already returned: messages going from 3 to 0 send both signals, 0 to 0
    // sends none.
    const bool cleared = &field == &m_messages && value == 0;
    field = value;
    emit countsChanged();
    if (cleared)
        emit messagesCleared();
}

} // namespace hortana::presentation
