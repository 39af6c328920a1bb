// The logging entry point: a replaceable sink behind a lock, and the areas' categories.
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

Q_LOGGING_CATEGORY(logApp, "hortana.app", QtWarningMsg)
Q_LOGGING_CATEGORY(logImages, "hortana.images", QtWarningMsg)
Q_LOGGING_CATEGORY(logHelp, "hortana.help", QtWarningMsg)
Q_LOGGING_CATEGORY(logStats, "hortana.stats", QtWarningMsg)
Q_LOGGING_CATEGORY(logUi, "hortana.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(logGardenDetail, "hortana.garden.detail", QtWarningMsg)
Q_LOGGING_CATEGORY(logGardenPlant, "hortana.gardenplant", QtWarningMsg)
Q_LOGGING_CATEGORY(logPlantEditors, "hortana.planteditors", QtWarningMsg)
Q_LOGGING_CATEGORY(logAiPlant, "hortana.planteditors.aiplant", QtWarningMsg)
Q_LOGGING_CATEGORY(logMap, "hortana.map", QtWarningMsg)
Q_LOGGING_CATEGORY(logGardenMapOpener, "hortana.gardenmap.opener", QtWarningMsg)
Q_LOGGING_CATEGORY(logSelfSufficiency, "hortana.selfsufficiency", QtWarningMsg)
Q_LOGGING_CATEGORY(logTerrain, "hortana.terrain", QtWarningMsg)
Q_LOGGING_CATEGORY(logExport, "hortana.export", QtWarningMsg)
Q_LOGGING_CATEGORY(logTycoon, "hortana.tycoon", QtWarningMsg)

const QLoggingCategory &logCategory(QStringView area)
{
    if (area == u"app")
        return logApp();
    if (area == u"images")
        return logImages();
    if (area == u"help")
        return logHelp();
    if (area == u"stats")
        return logStats();
    return logUi();
}

namespace {

// A line of the logger's own category, when the category lets its level through.
void writeAppLine(QtMsgType type, const QString &message)
{
    const QLoggingCategory &category = logApp();
    if (!category.isEnabled(type))
        return;
    const QMessageLogContext context(nullptr, 0, nullptr, category.categoryName());
    qt_message_output(type, context, message);
}

} // namespace

void Logger::debug(const QString &message) const
{
    writeAppLine(QtDebugMsg, message);
}

void Logger::info(const QString &message) const
{
    writeAppLine(QtInfoMsg, message);
}

void Logger::warning(const QString &message) const
{
    writeAppLine(QtWarningMsg, message);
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
