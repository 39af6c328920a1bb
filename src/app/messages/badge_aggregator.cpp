// The app-icon badge.
#include "app/messages/badge_aggregator.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::app {

namespace {
QCoro::Task<int> countOf(BadgeAggregator::Count count)
{
    if (!count)
        co_return 0;
    const int n = co_await count();
    co_return n;
}
} // namespace

QCoro::Task<> runBadgeRefresh(QPointer<BadgeAggregator> self)
{
    if (!self)
        co_return;
    const BadgeAggregator::Counts counts = self->m_counts;
    int total = 0;
    try {
        total += co_await countOf(counts.comments);
        total += co_await countOf(counts.messages);
        total += co_await countOf(counts.market);
    } catch (const std::exception &e) {
        domain::logger.error(u"Failed to calculate badge count"_qs, QString::fromUtf8(e.what()));
        if (self)
            emit self->refreshed();
        co_return;
    }
    if (!self)
        co_return;
    try {
        if (self->m_shown != total) {
            self->m_badge->setCount(total);
            self->m_shown = total;
        }
    } catch (const std::exception &e) {
        domain::logger.error(u"Failed to refresh app badge"_qs, QString::fromUtf8(e.what()));
    }
    emit self->refreshed();
}

BadgeAggregator::BadgeAggregator(std::shared_ptr<AppIconBadge> badge, Counts counts, QObject *parent)
    : QObject(parent)
    , m_badge(std::move(badge))
    , m_counts(std::move(counts))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &BadgeAggregator::run);
}

void BadgeAggregator::refreshBadge()
{
    m_debounce.start();
}

void BadgeAggregator::run()
{
    if (!m_badge || !m_badge->supported()) {
        emit refreshed();
        return;
    }
    runBadgeRefresh(QPointer<BadgeAggregator>(this));
}

} // namespace hortana::app
