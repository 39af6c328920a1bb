// The LISTEN connection of the realtime endpoint.
#include "realtime/change_listener.h"

#include <QDebug>

namespace hortana::cloud {

ChangeListener::ChangeListener(QString conninfo, QObject *parent)
    : QObject(parent)
    , m_conninfo(std::move(conninfo))
{
    m_retry.setInterval(1000);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &ChangeListener::connectNow);
}

ChangeListener::~ChangeListener()
{
    m_notifier.reset();
}

void ChangeListener::start()
{
    connectNow();
}

void ChangeListener::connectNow()
{
    m_notifier.reset();
    try {
        m_connection = std::make_unique<PgConnection>(m_conninfo);
        m_connection->execScript(u"LISTEN %1"_qs.arg(QString::fromLatin1(channel)));
    } catch (const PgError &e) {
        qWarning().noquote() << "realtime: cannot listen for changes:" << e.message();
        m_connection.reset();
        m_retry.start();
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(PQsocket(m_connection->raw()), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ChangeListener::drain);
}

void ChangeListener::drain()
{
    PGconn *conn = m_connection->raw();
    if (PQconsumeInput(conn) == 0 || PQstatus(conn) != CONNECTION_OK) {
        qWarning().noquote() << "realtime: change listener lost its connection; reconnecting";
        m_notifier.reset();
        m_connection.reset();
        m_retry.start();
        return;
    }
    while (PGnotify *notice = PQnotifies(conn)) {
        auto change = nlohmann::json::parse(notice->extra, nullptr, false);
        PQfreemem(notice);
        if (change.is_object())
            Q_EMIT changed(change);
    }
}

} // namespace hortana::cloud
