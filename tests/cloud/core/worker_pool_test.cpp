// The request workers: every job runs, on no more threads than allowed and
// never on the poster's, and queued jobs run before the pool ends.
#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>

using hortana::cloud::WorkerPool;

namespace {

// Jobs that wait for a release, so the test decides when workers go idle.
class Gate
{
public:
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// Records which thread ran each job.
class Runs
{
public:
    void record()
    {
        std::lock_guard lock(m_mutex);
        m_threads.push_back(QThread::currentThread());
        m_changed.notify_all();
    }
    std::vector<QThread *> threads()
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<QThread *> m_threads;
};

} // namespace

TEST(WorkerPoolTest, RunsEveryJobOnAtMostItsThreadsAndQueuedOnesBeforeItEnds)
{
    Gate gate;
    Runs runs;
    std::atomic<int> running = 0;
    std::atomic<int> mostAtOnce = 0;
    {
        WorkerPool pool(3);
        for (int i = 0; i < 40; ++i) {
            pool.post([&] {
                const int now = ++running;
                for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
                }
                gate.pass();
                --running;
                runs.record();
            });
        }
        gate.open();
        // The pool ends here with jobs still queued: they run first.
    }
    const auto threads = runs.threads();
    EXPECT_EQ(threads.size(), 40u);
    EXPECT_LE(mostAtOnce.load(), 3);
    EXPECT_LE(std::set<QThread *>(threads.begin(), threads.end()).size(), 3u);
    EXPECT_NE(threads.front(), QThread::currentThread());
}

TEST(WorkerPoolTest, AJobThatThrowsEndsAloneAndThePoolGoesOn)
{
    Runs runs;
    {
        WorkerPool pool(1);
        pool.post([] { throw std::runtime_error("a fault of one job"); });
        pool.post([] { throw 42; });
        pool.post([&] { runs.record(); });
    }
    EXPECT_EQ(runs.threads().size(), 1u);
}
