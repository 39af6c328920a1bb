// The threads that run the server's requests, each keeping its database
// connection for the pool's life.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace hortana::cloud {

class WorkerPool final
{
public:
    explicit WorkerPool(int maxThreads);
    // Runs the jobs still queued, then ends the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Runs `job` on a worker: the one that went idle last, a new one while
    // fewer than the maximum run, or the first to get free. The worker that
    // has just answered has its caches, its stack and its database backend
    // still warm, where taking the longest idle one (as a QThreadPool does)
    // would wake a cold thread and a cold backend for every request in turn.
    // A job that throws is logged and ends alone: the pool goes on.
    void post(std::function<void()> job);

private:
    struct Worker
    {
        std::condition_variable wake;
        std::function<void()> job;
    };
    void serve(Worker &worker);

    const int m_maxThreads;
    std::mutex m_mutex;
    bool m_stopping = false;
    std::deque<std::function<void()>> m_queue;
    std::vector<Worker *> m_idle;   // the last one went idle last
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

} // namespace hortana::cloud
