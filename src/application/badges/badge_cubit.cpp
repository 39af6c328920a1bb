// The badge cubits.
#include "application/badges/badge_cubit.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::application {

namespace {

QString what(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return {};
}

QCoro::Task<int> countOf(BadgeCubit::Count count)
{
    if (!count)
        co_return 0;
    co_return co_await count();
}

} // namespace

QCoro::Task<> BadgeCubit::refresh()
{
    QPointer<BadgeCubit> self(this);
    std::exception_ptr error;
    try {
        // The three reads run at once.
        QCoro::Task<int> messages = countOf(m_deps.messages);
        QCoro::Task<int> market = countOf(m_deps.market);
        QCoro::Task<int> comments = countOf(m_deps.comments);
        BadgeState next;
        next.messages = co_await messages;
        next.market = co_await market;
        next.comments = co_await comments;
        if (self) {
            next.events = state().events;
            emitState(next);
        }
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.error(u"Failed to refresh badges"_qs, what(error));
}

void BadgeCubit::clearMessages()
{
    BadgeState next = state();
    next.messages = 0;
    emitState(next);
}

QCoro::Task<> BadgeCubit::markMarketSeen()
{
    BadgeState next = state();
    next.market = 0;
    emitState(next);
    std::exception_ptr error;
    try {
        if (m_deps.marketSeen)
            co_await m_deps.marketSeen();
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.error(u"markMarketSeen failed"_qs, what(error));
}

QCoro::Task<> BadgeCubit::markCommentsSeen()
{
    BadgeState next = state();
    next.comments = 0;
    emitState(next);
    std::exception_ptr error;
    try {
        if (m_deps.commentsSeen)
            co_await m_deps.commentsSeen();
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.error(u"markCommentsSeen failed"_qs, what(error));
}

QCoro::Task<> AchievementsBadgeCubit::refresh()
{
    if (!m_unclaimedCount)
        co_return;
    QPointer<AchievementsBadgeCubit> self(this);
    int count = 0;
    try {
        count = co_await m_unclaimedCount();
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to count unclaimed achievements"_qs, QString::fromUtf8(error.what()));
    }
    if (self)
        emitState(std::clamp(count, 0, maxCount));
}

} // namespace hortana::application
