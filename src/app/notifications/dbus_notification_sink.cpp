// Desktop notifications over D-Bus.
#include "app/notifications/dbus_notification_sink.h"

#include "domain/core/logger.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace hortana::app {

namespace {
// Sends notifications over the session bus and keeps the server's id for each key in `m_ids`. A
// later show under the same key passes that id on, so the server replaces the notification, and
// withdraw uses it to close the right one. Because show needs the id from the reply it waits for
// it, while withdraw sends its call and moves on.
const QString service = u"org.freedesktop.Notifications"_qs;
const QString path = u"/org/freedesktop/Notifications"_qs;

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, service, method);
}
} // namespace

bool DBusNotificationSink::available()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service).value();
}

void DBusNotificationSink::show(const QString &key, const QString &title, const QString &body)
{
    // A key without a stored id sends 0 as the replaced id, which asks for a new notification.
    QDBusMessage message = call(u"Notify"_qs);
    // app name, replaces id, icon, summary, body, actions, hints, timeout (-1: the server's)
    message << u"Hortana"_qs << m_ids.value(key, 0u) << u"hortana"_qs << title << body << QStringList()
            << QVariantMap() << -1;
    // Blocks the calling thread for up to 3000 ms; after a failure an id stored earlier stays.
    const QDBusReply<uint> reply = QDBusConnection::sessionBus().call(message, QDBus::Block, 3000);
    if (reply.isValid())
        m_ids.insert(key, reply.value());
    else
        domain::logger.error(u"Notification could not be shown"_qs, reply.error().message());
}

void DBusNotificationSink::withdraw(const QString &key)
{
    const auto it = m_ids.constFind(key);
    if (it == m_ids.cend())
        return;
    QDBusMessage message = call(u"CloseNotification"_qs);
    message << it.value();
    QDBusConnection::sessionBus().call(message, QDBus::NoBlock);
    m_ids.erase(it);
}

} // namespace hortana::app
