// Request threads taken from the top of their idle stack.
#include "core/worker_pool.h"

#include <QThread>

#include <algorithm>
#include <exception>

namespace hortana::cloud {

namespace {
// A job's fault must not end the worker's thread, and with it the server.
void runCaught(std::function<void()> &job)
{
    try {
        job();
    } catch (const std::exception &e) {
        qCritical("worker job failed: %s", e.what());
    } catch (...) {
        qCritical("worker job failed with an exception of unknown type");
    }
}
} // namespace

WorkerPool::WorkerPool(int maxThreads)
    : m_maxThreads(std::max(1, maxThreads))
{
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (Worker *idle : m_idle)
            idle->wake.notify_one();
    }
    for (const auto &thread : m_threads)
        thread->wait();
}

void WorkerPool::post(std::function<void()> job)
{
    std::unique_lock lock(m_mutex);
    if (!m_idle.empty()) {
        Worker *worker = m_idle.back();
        m_idle.pop_back();
        worker->job = std::move(job);
        lock.unlock();
        worker->wake.notify_one();
        return;
    }
    if (std::ssize(m_threads) < m_maxThreads) {
        auto worker = std::make_unique<Worker>();
        worker->job = std::move(job);
        Worker &started = *worker;
        m_workers.push_back(std::move(worker));
        m_threads.emplace_back(QThread::create([this, &started] { serve(started); }));
        m_threads.back()->start();
        return;
    }
    m_queue.push_back(std::move(job));
}

void WorkerPool::serve(Worker &worker)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        if (!worker.job && !m_queue.empty()) {
            worker.job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (worker.job) {
            std::function<void()> job = std::move(worker.job);
            worker.job = nullptr;
            lock.unlock();
            runCaught(job);
            job = nullptr;   // its captures go on this thread, outside the lock
            lock.lock();
            continue;
        }
        if (m_stopping)
            return;
        m_idle.push_back(&worker);
        worker.wake.wait(lock, [&] { return worker.job || m_stopping; });
        if (!worker.job)
            std::erase(m_idle, &worker);
    }
}

} // namespace hortana::cloud
