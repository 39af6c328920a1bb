// Collects the error and fatal lines logged while a test runs.
#pragma once

#include "domain/core/logger.h"

#include <QStringList>

namespace hortana::test {

class LogCapture final
{
public:
    LogCapture()
    {
        m_previous = domain::setLogSink([this](const QString &level, const QString &message, const QString &,
                                               const QString &) { m_lines.append(level + QStringLiteral(": ") + message); });
    }
    ~LogCapture() { domain::setLogSink(m_previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // "error: <message>" per line, in order.
    [[nodiscard]] const QStringList &lines() const { return m_lines; }

private:
    domain::LogSink m_previous;
    QStringList m_lines;
};

} // namespace hortana::test
