// Notifications through the desktop's org.freedesktop.Notifications service.
#pragma once

#include "app/notifications/notification_sink.h"

#include <QHash>

namespace hortana::app {

class DBusNotificationSink final : public NotificationSink
{
public:
    // Whether the session bus offers the notification service.
    [[nodiscard]] static bool available();

    void show(const QString &key, const QString &title, const QString &body) override;
    void withdraw(const QString &key) override;

private:
    QHash<QString, uint> m_ids;
};

} // namespace hortana::app
