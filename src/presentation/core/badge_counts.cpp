// The badge counts and their text.
#include "presentation/core/badge_counts.h"
#include "presentation/shared/shared_singleton.h"

namespace hortana::presentation {

BadgeCounts &BadgeCounts::instance()
{
    static auto *counts = new BadgeCounts();
    return *counts;
}

BadgeCounts *BadgeCounts::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<BadgeCounts>(engine);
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
    return count > 99 ? u"99+"_qs : QString::number(count);
}

void BadgeCounts::set(int &field, int value)
{
    if (field == value)
        return;
    const bool cleared = &field == &m_messages && value == 0;
    field = value;
    emit countsChanged();
    if (cleared)
        emit messagesCleared();
}

} // namespace hortana::presentation
