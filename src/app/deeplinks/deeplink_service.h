// Opens the garden-plant, plant and public-garden pages for links that reach
// the running app. While the splash page is on top it leaves links to it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

namespace hortana::app {

class AppLinks;
class AppRouter;

class DeeplinkService final : public QObject
{
    Q_OBJECT

public:
    DeeplinkService(AppLinks *links, AppRouter *router, QObject *parent = nullptr);

    // Follows `link`; false when it was left (splash on top) or names no page.
    bool handle(const QUrl &link);

private:
    QPointer<AppRouter> m_router;
};

} // namespace hortana::app
