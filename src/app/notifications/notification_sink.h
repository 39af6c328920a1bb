// Where the app's local notifications are shown: the desktop's notification
// service, or a list kept in memory where there is none.
#pragma once

#include <QList>
#include <QString>

namespace hortana::app {

class NotificationSink
{
public:
    virtual ~NotificationSink() = default;
    // Shows a notification under `key` (replacing one shown under it).
    virtual void show(const QString &key, const QString &title, const QString &body) = 0;
    // Withdraws the notification shown under `key`, if any.
    virtual void withdraw(const QString &key) = 0;
};

// Keeps what was shown; for desktops without a notification service.
class MemoryNotificationSink final : public NotificationSink
{
public:
    struct Shown
    {
        QString key;
        QString title;
        QString body;
    };

    void show(const QString &key, const QString &title, const QString &body) override;
    void withdraw(const QString &key) override;

    [[nodiscard]] const QList<Shown> &shown() const { return m_shown; }

private:
    QList<Shown> m_shown;
};

} // namespace hortana::app
