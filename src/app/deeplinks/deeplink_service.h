// Opens the garden-plant, plant and public-garden pages for links that reach
// the running app (while the splash page is on top it leaves those to it), and
// the sign-in callback page when a provider returns to the app.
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
