// Runs the start-up tasks at once and logs each one.
#include "app/startup/startup_sequence.h"

#include <vector>

namespace hortana::app {

StartupSequence::StartupSequence(LogLine log)
    : m_log(std::move(log))
{
}

QCoro::Task<bool> StartupSequence::runOne(StartupTask task)
{
    m_log(u"▶︎ startup: "_qs + task.label);
    bool ok = false;
    QString why;
    try {
        ok = co_await task.run();
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
    }
    if (ok) {
        m_log(u"✓ startup: "_qs + task.label);
    } else {
        m_log(u"✗ startup: "_qs + task.label + (why.isEmpty() ? QString() : u" ("_qs + why + u')'));
        if (!task.optional)
            m_failed << task.label;
    }
    co_return ok || task.optional;
}

QCoro::Task<bool> StartupSequence::run(QList<StartupTask> tasks)
{
    m_failed.clear();
    std::vector<QCoro::Task<bool>> running;
    running.reserve(std::size_t(tasks.size()));
    for (StartupTask &task : tasks)
        running.push_back(runOne(std::move(task)));
    bool all = true;
    for (auto &task : running)
        all = (co_await task) && all;
    co_return all;
}

} // namespace hortana::app
