// The in-memory notification sink.
#include "app/notifications/notification_sink.h"

namespace hortana::app {

// Keeps at most one entry per key: show withdraws the old one first, so a repeated key moves to
// the list's end.
void MemoryNotificationSink::show(const QString &key, const QString &title, const QString &body)
{
    withdraw(key);
    m_shown.append({key, title, body});
}

void MemoryNotificationSink::withdraw(const QString &key)
{
    m_shown.removeIf([&](const Shown &shown) { return shown.key == key; });
}

} // namespace hortana::app
