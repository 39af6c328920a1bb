// Links that reach the running app.
#include "app/deeplinks/deeplink_service.h"

#include "app/deeplinks/app_links.h"
#include "app/deeplinks/deep_link_routes.h"
#include "app/router/app_router.h"

namespace hortana::app {

DeeplinkService::DeeplinkService(AppLinks *links, AppRouter *router, QObject *parent)
    : QObject(parent)
    , m_router(router)
{
    if (links)
        connect(links, &AppLinks::linkReceived, this, &DeeplinkService::handle);
}

bool DeeplinkService::handle(const QUrl &link)
{
    if (!m_router)
        return false;
    // A provider's return finishes its sign-in on the callback page, whatever is on top.
    if (AppLinks::isAuthCallback(link)) {
        // A second return while the page is open (another try) takes its place.
        if (m_router->topRouteName() == u"AuthCallbackRoute")
            return m_router->replaceWith(u"AuthCallbackRoute"_qs);
        return m_router->navigate(u"AuthCallbackRoute"_qs);
    }
    if (m_router->topRouteName() == routes::splash().name)
        return false;
    const auto route = routeForLink(link);
    if (!route)
        return false;
    return m_router->navigate(route->name, route->args);
}

} // namespace hortana::app
