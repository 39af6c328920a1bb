// A first-in first-out, non-re-entrant lock for coroutines on one thread:
// `auto guard = co_await mutex.lock();` holds it until the guard goes.
//
// A closed mutex hands out empty guards: `close()` resumes every waiter with
// one, and later lock calls get one at once. A lock site whose guard is empty
// returns without touching its owner, which is going away.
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
        // False for the guard of a closed mutex: the lock was never taken.
        explicit operator bool() const { return m_mutex != nullptr; }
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
        std::coroutine_handle<> waiter{};
        bool closed = false;

        bool await_ready()
        {
            if (mutex.m_closed) {
                closed = true;
                return true;
            }
            if (mutex.m_locked)
                return false;
            mutex.m_locked = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> handle)
        {
            waiter = handle;
            mutex.m_waiters.push_back(this);
        }
        Guard await_resume() { return Guard(closed ? nullptr : &mutex); }
    };

    AsyncMutex() = default;
    AsyncMutex(const AsyncMutex &) = delete;
    AsyncMutex &operator=(const AsyncMutex &) = delete;
    // An owner whose waiters hold its other members closes the mutex in its own
    // destructor's body, while those members still live.
    ~AsyncMutex() { close(); }

    [[nodiscard]] Awaiter lock() { return Awaiter{*this}; }
    [[nodiscard]] bool isLocked() const { return m_locked; }

    // Resumes every waiter, the one the lock was just passed to first, with an
    // empty guard. A waiter left suspended would keep its frame for good.
    void close()
    {
        if (std::exchange(m_closed, true))
            return;
        m_locked = false;
        if (m_handedTo)
            m_waiters.push_front(std::exchange(m_handedTo, nullptr));
        while (!m_waiters.empty()) {
            Awaiter *next = m_waiters.front();
            m_waiters.pop_front();
            next->closed = true;
            next->waiter.resume();
        }
    }

private:
    void unlock()
    {
        if (m_closed)
            return;
        if (m_waiters.empty()) {
            m_locked = false;
            return;
        }
        // The lock passes to the next waiter, resumed from the event loop so
        // that the releasing coroutine finishes its step first.
        m_handedTo = m_waiters.front();
        m_waiters.pop_front();
        QTimer::singleShot(0, &m_context, [this] {
            if (Awaiter *next = std::exchange(m_handedTo, nullptr))
                next->waiter.resume();
        });
    }

    bool m_locked = false;
    bool m_closed = false;
    std::deque<Awaiter *> m_waiters;
    Awaiter *m_handedTo = nullptr;
    QObject m_context;
};

} // namespace hortana::infrastructure
