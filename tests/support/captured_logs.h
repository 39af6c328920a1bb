// Every log line written while it lives: the error lines of the logging entry
// point (level, message, error) and the lines of Qt's message handler (the
// lower levels that stay on the machine), so a test can look for a line or
// make sure a secret is in none.
#pragma once

#include "domain/core/logger.h"

#include <QMutex>

#include <algorithm>
#include <QStringList>
#include <QtGlobal>

namespace hortana::test {

class CapturedLogs final
{
public:
    CapturedLogs()
    {
        m_previousSink = domain::setLogSink(
            [this](const QString &level, const QString &message, const QString &error, const QString &stack) {
                const QMutexLocker lock(&m_mutex);
                m_errors.append(message);
                m_all.append(level + u": "_qs + message + u" | "_qs + error + u" | "_qs + stack);
            });
        active() = this;
        m_previousHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (CapturedLogs *logs = active()) {
                const QMutexLocker lock(&logs->m_mutex);
                logs->m_all.append(text);
            }
        });
    }
    ~CapturedLogs()
    {
        qInstallMessageHandler(m_previousHandler);
        active() = nullptr;
        domain::setLogSink(m_previousSink);
    }
    CapturedLogs(const CapturedLogs &) = delete;
    CapturedLogs &operator=(const CapturedLogs &) = delete;

    // The messages of the error lines.
    [[nodiscard]] QStringList errors() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_errors;
    }
    // Every line of either kind, with error texts and stacks.
    [[nodiscard]] QStringList all() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_all;
    }
    [[nodiscard]] bool anyContains(const QString &text) const
    {
        const QStringList lines = all();
        return std::any_of(lines.cbegin(), lines.cend(), [&text](const QString &line) { return line.contains(text); });
    }

private:
    static CapturedLogs *&active()
    {
        static CapturedLogs *logs = nullptr;
        return logs;
    }

    mutable QMutex m_mutex;
    QStringList m_errors;
    QStringList m_all;
    domain::LogSink m_previousSink;
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace hortana::test
