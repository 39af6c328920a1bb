// The hand-over of a list answer's rows from its reading to their taker.
#include "infrastructure/cloud/arriving_rows.h"

#include <QCoroFuture>

namespace hortana::infrastructure {

void ArrivingRows::Feed::add(Rows rows)
{
    const std::lock_guard lock(m_mutex);
    if (m_ended)
        return;
    m_waiting.push_back(std::move(rows));
    wake();
}

void ArrivingRows::Feed::finish()
{
    const std::lock_guard lock(m_mutex);
    if (m_ended)
        return;
    m_ended = true;
    wake();
}

void ArrivingRows::Feed::fail(std::exception_ptr failure)
{
    std::deque<Rows> dropped;
    {
        const std::lock_guard lock(m_mutex);
        if (m_ended)
            return;
        m_ended = true;
        m_failure = std::move(failure);
        dropped.swap(m_waiting);
        wake();
    }
}

// Under the mutex. The taker resumes from its own event loop, outside this call.
void ArrivingRows::Feed::wake()
{
    if (!m_wake)
        return;
    m_wake->finish();
    m_wake.reset();
}

ArrivingRows::ArrivingRows()
    : m_feed(std::make_shared<Feed>())
{
}

QCoro::Task<std::optional<ArrivingRows::Rows>> ArrivingRows::next()
{
    for (;;) {
        QFuture<void> woken;
        {
            const std::lock_guard lock(m_feed->m_mutex);
            if (m_feed->m_failure)
                std::rethrow_exception(m_feed->m_failure);
            if (!m_feed->m_waiting.empty()) {
                Rows rows = std::move(m_feed->m_waiting.front());
                m_feed->m_waiting.pop_front();
                co_return std::optional<Rows>(std::move(rows));
            }
            if (m_feed->m_ended)
                co_return std::nullopt;
            m_feed->m_wake.emplace();
            m_feed->m_wake->start();
            woken = m_feed->m_wake->future();
        }
        co_await woken;
    }
}

} // namespace hortana::infrastructure
