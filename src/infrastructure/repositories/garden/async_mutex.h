// A first-in first-out, non-re-entrant lock for coroutines on one thread:
// `auto guard = co_await mutex.lock();` holds it until the guard goes.
#pragma once

#include <QObject>
#include <QTimer>

#include <coroutine>
#include <deque>
#include <utility>

namespace hortana::infrastructure {

class AsyncMutex final
{
public:
    class Guard
    {
    public:
        explicit Guard(AsyncMutex *mutex) : m_mutex(mutex) {}
        Guard(Guard &&other) noexcept : m_mutex(std::exchange(other.m_mutex, nullptr)) {}
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        Guard &operator=(Guard &&) = delete;
        ~Guard() { release(); }
        // Forgets the lock without releasing it: for a holder whose mutex is gone.
        void abandon() { m_mutex = nullptr; }
        void release()
        {
            if (m_mutex)
                std::exchange(m_mutex, nullptr)->unlock();
        }

    private:
        AsyncMutex *m_mutex;
    };

    struct Awaiter
    {
        AsyncMutex &mutex;
        bool await_ready()
        {
            if (mutex.m_locked)
                return false;
            mutex.m_locked = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter) { mutex.m_waiters.push_back(waiter); }
        Guard await_resume() { return Guard(&mutex); }
    };

    [[nodiscard]] Awaiter lock() { return Awaiter{*this}; }
    [[nodiscard]] bool isLocked() const { return m_locked; }

private:
    void unlock()
    {
        if (m_waiters.empty()) {
            m_locked = false;
            return;
        }
        // The lock passes to the next waiter, resumed from the event loop so
        // that the releasing coroutine finishes its step first.
        const std::coroutine_handle<> next = m_waiters.front();
        m_waiters.pop_front();
        QTimer::singleShot(0, &m_context, [next] { next.resume(); });
    }

    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiters;
    QObject m_context;
};

} // namespace hortana::infrastructure
