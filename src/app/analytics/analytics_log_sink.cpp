// Turns every error and fatal log into an analytics event.
#include "app/analytics/analytics_log_sink.h"

#include "app/analytics/analytics_helper.h"
#include "domain/core/logger.h"

#include <QPointer>
#include <QThread>

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>

namespace hortana::app {

QString firstStackLines(const QString &stack, int lines)
{
    QStringList all;
    if (!stack.isEmpty()) {
        all = stack.split(u'\n', Qt::SkipEmptyParts);
    } else {
        void *frames[16];
        const int count = ::backtrace(frames, 16);
        if (char **symbols = ::backtrace_symbols(frames, count)) {
            // Skip this function and the sink that called it.
            for (int i = 2; i < count; ++i)
                all << QString::fromLocal8Bit(symbols[i]);
            std::free(symbols);
        }
    }
    return all.mid(0, lines).join(u'\n');
}

void installAnalyticsLogSink(AnalyticsHelper *analytics)
{
    QPointer<AnalyticsHelper> target(analytics);
    domain::setLogSink([target, analytics](const QString &level, const QString &message, const QString &error,
                                const QString &stack) {
        try {
            std::fprintf(stderr, "[%s] %s%s%s\n", qPrintable(level), qPrintable(message),
                         error.isEmpty() ? "" : ": ", qPrintable(error));
            if (!target)
                return;
            nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
            metadata["message"] = message.toStdString();
            if (!error.isEmpty())
                metadata["error"] = error.toStdString();
            metadata["stacktrace"] = firstStackLines(stack).toStdString();
            const QString name = u"log_"_qs + level;
            // Logs may come from the database thread; the queue lives on the UI thread.
            if (QThread::currentThread() == analytics->thread())
                target->track(name, metadata);
            else
                QMetaObject::invokeMethod(analytics, [target, name, metadata] {
                    if (target)
                        target->track(name, metadata);
                }, Qt::QueuedConnection);
        } catch (...) {
            // Logging never fails its caller.
        }
    });
}

} // namespace hortana::app
