// Runs the start-up tasks at once, waits for all, and logs each one.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace hortana::app {

struct StartupTask
{
    QString label;
    // True when the task succeeded; a thrown exception counts as a failure.
    std::function<QCoro::Task<bool>()> run;
    // A failure of an optional task is only logged and does not stop the start.
    bool optional = false;
};

class StartupSequence final
{
public:
    using LogLine = std::function<void(const QString &line)>;

    explicit StartupSequence(LogLine log);

    // Starts every task before awaiting any. Logs "▶︎ startup: " and then
    // "✓ startup: " or "✗ startup: " with each label. True when no required
    // task failed; failedLabels() names those that did.
    QCoro::Task<bool> run(QList<StartupTask> tasks);

    [[nodiscard]] const QStringList &failedLabels() const { return m_failed; }

private:
    QCoro::Task<bool> runOne(StartupTask task);

    LogLine m_log;
    QStringList m_failed;
};

} // namespace hortana::app
