// The end point of every uncaught error.
#include "app/errors/global_error_handler.h"

#include "domain/core/logger.h"

#include <QPointer>

#include <cstdio>

namespace hortana::app {

namespace {
QPointer<GlobalErrorHandler> g_handler;

bool containsAny(const QString &text, const QStringList &needles)
{
    for (const QString &needle : needles) {
        if (text.contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
} // namespace

GlobalErrorHandler::GlobalErrorHandler(std::function<bool()> isOffline, QObject *parent)
    : QObject(parent)
    , m_isOffline(std::move(isOffline))
{
}

const QStringList &GlobalErrorHandler::fatalMarkers()
{
    static const QStringList markers{
        u"out of memory"_qs,
        u"std::bad_alloc"_qs,
        u"database disk image is malformed"_qs,
        u"file is not a database"_qs,
        u"database or disk is full"_qs,
        u"No space left on device"_qs,
        u"disk I/O error"_qs,
        u"QML root failed to load"_qs,
        u"Stack overflow"_qs,
        u"Read-only file system"_qs,
    };
    return markers;
}

GlobalErrorHandler::Sort GlobalErrorHandler::sort(const QString &error) const
{
    static const QStringList realtime{u"RealtimeSubscribeException"_qs, u"channelError"_qs, u"code: 1006"_qs,
                                      u"realtime"_qs, u"Token has expired"_qs};
    static const QStringList network{u"Failed host lookup"_qs, u"SocketException"_qs, u"Connection refused"_qs,
                                     u"Network is unreachable"_qs, u"Connection timed out"_qs};
    if (containsAny(error, fatalMarkers()))
        return Sort::fatal;
    if (containsAny(error, realtime))
        return Sort::transientRealtime;
    if (containsAny(error, network) && m_isOffline && m_isOffline())
        return Sort::expectedOffline;
    return Sort::error;
}

GlobalErrorHandler::Sort GlobalErrorHandler::handle(const QString &error, const QString &stack)
{
    const Sort kind = sort(error);
    switch (kind) {
    case Sort::transientRealtime:
        std::fprintf(stderr, "[transient] %s\n", qPrintable(error));
        break;
    case Sort::expectedOffline:
        std::fprintf(stderr, "[offline] %s\n", qPrintable(error));
        break;
    case Sort::error:
        domain::logger.error(u"Uncaught error"_qs, error, stack);
        break;
    case Sort::fatal: {
        domain::logger.fatal(u"Fatal error"_qs, error, stack);
        const QDateTime now = m_clock();
        m_recentFatal.append(now);
        while (!m_recentFatal.isEmpty() && m_recentFatal.first().msecsTo(now) > fatalWindowMs)
            m_recentFatal.removeFirst();
        if (m_recentFatal.size() >= fatalLimit && !m_crashed) {
            m_crashed = true;
            m_crashLine = error.section(u'\n', 0, 0);
            m_crashDetails = stack.isEmpty() ? error : error + u"\n\n"_qs + stack;
            emit crashedChanged();
        }
        break;
    }
    }
    return kind;
}

void GlobalErrorHandler::clearCrash()
{
    m_recentFatal.clear();
    if (!m_crashed)
        return;
    m_crashed = false;
    m_crashLine.clear();
    m_crashDetails.clear();
    emit crashedChanged();
}

GlobalErrorHandler *GlobalErrorHandler::instance()
{
    return g_handler.data();
}

void GlobalErrorHandler::setInstance(GlobalErrorHandler *handler)
{
    g_handler = handler;
}

} // namespace hortana::app
