// A scheduler on a fake clock: nothing runs until the test advances time.
#pragma once

#include "app/navigation/scheduler.h"

#include <QCoreApplication>

#include <map>
#include <tuple>

namespace hortana::test {

class FakeScheduler final : public app::Scheduler
{
public:
    int schedule(int ms, std::function<void()> action) override
    {
        const int ticket = ++m_next;
        m_due.emplace(std::tuple(m_now + ms, ticket), std::move(action));
        m_delays[ticket] = ms;
        return ticket;
    }
    void cancel(int ticket) override
    {
        for (auto it = m_due.begin(); it != m_due.end(); ++it) {
            if (std::get<1>(it->first) == ticket) {
                m_due.erase(it);
                return;
            }
        }
    }

    // Runs, in time order, every action due within `ms` from now (also those scheduled meanwhile).
    void advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        while (!m_due.empty() && std::get<0>(m_due.begin()->first) <= end) {
            auto first = m_due.begin();
            m_now = std::get<0>(first->first);
            auto action = std::move(first->second);
            m_due.erase(first);
            action();
            // Coroutines resumed by the action finish on the event loop.
            QCoreApplication::processEvents();
        }
        m_now = end;
    }

    [[nodiscard]] qint64 now() const { return m_now; }
    [[nodiscard]] int pending() const { return int(m_due.size()); }
    [[nodiscard]] int delayOf(int ticket) const { return m_delays.at(ticket); }
    [[nodiscard]] int lastTicket() const { return m_next; }

private:
    qint64 m_now = 0;
    int m_next = 0;
    std::map<std::tuple<qint64, int>, std::function<void()>> m_due;
    std::map<int, int> m_delays;
};

} // namespace hortana::test
