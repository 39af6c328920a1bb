// The logging entry point: a replaceable sink behind a lock.
#include "domain/core/logger.h"

#include <QDebug>

#include <mutex>

namespace hortana::domain {

namespace {

void writeToStderr(const QString &level, const QString &message, const QString &error,
                   const QString &stack)
{
    QString line = u'[' + level + u"] "_qs + message;
    if (!error.isEmpty())
        line += u" | "_qs + error;
    if (!stack.isEmpty())
        line += u'\n' + stack;
    qCritical().noquote() << line;
}

std::mutex &sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink &currentSink()
{
    static LogSink sink = writeToStderr;
    return sink;
}

} // namespace

LogSink setLogSink(LogSink sink)
{
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : LogSink(writeToStderr);
    return previous;
}

void trackLog(const QString &level, const QString &message, const QString &error,
              const QString &stack)
{
    LogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    // Called outside the lock so that a sink may log or replace itself.
    sink(level, message, error, stack);
}

void Logger::error(const QString &message, const QString &error, const QString &stack) const
{
    trackLog(u"error"_qs, message, error, stack);
}

void Logger::fatal(const QString &message, const QString &error, const QString &stack) const
{
    trackLog(u"fatal"_qs, message, error, stack);
}

} // namespace hortana::domain
