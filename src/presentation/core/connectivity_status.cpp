// The shown connection status and its reconnect signal.
#include "presentation/core/connectivity_status.h"

#include "app/connectivity/connectivity_service.h"
#include "app/startup/app_startup.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/shared/shared_singleton.h"

namespace hortana::presentation {

namespace {

QString statusName(app::ConnectionStatus status)
{
    switch (status) {
    case app::ConnectionStatus::online:
        return u"online"_qs;
    case app::ConnectionStatus::offline:
        return u"offline"_qs;
    case app::ConnectionStatus::unknown:
        break;
    }
    return u"unknown"_qs;
}

} // namespace

ConnectivityStatus &ConnectivityStatus::instance()
{
    static auto *status = new ConnectivityStatus();
    return *status;
}

ConnectivityStatus *ConnectivityStatus::create(QQmlEngine *, QJSEngine *engine)
{
    ConnectivityStatus &shared = instance();
    if (!shared.m_following) {
        if (app::AppStartup *startup = app::AppStartup::instance();
            startup && startup->services().isRegistered<app::ConnectivityService>())
            shared.follow(startup->services().get<app::ConnectivityService>().get());
    }
    return sharedSingleton<ConnectivityStatus>(engine);
}

bool ConnectivityStatus::requireOnlineOrShowSnackbar(const QString &message) const
{
    return presentation::requireOnlineOrShowSnackbar(message);
}

void ConnectivityStatus::follow(app::ConnectivityService *service)
{
    if (!service || m_following)
        return;
    m_following = true;
    service->listenStatus(this, [this](app::ConnectionStatus status) { setStatus(statusName(status)); });
    connect(service, &app::ConnectivityService::reconnected, this, &ConnectivityStatus::reconnected);
}

void ConnectivityStatus::setStatus(const QString &status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

} // namespace hortana::presentation
