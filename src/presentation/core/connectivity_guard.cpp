// The online check before cloud actions.
#include "presentation/core/connectivity_guard.h"

#include "app/connectivity/connectivity_cubit.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/snack_bars.h"

namespace hortana::presentation {

namespace {

std::shared_ptr<app::ConnectivityCubit> &installedCubit()
{
    static std::shared_ptr<app::ConnectivityCubit> cubit;
    return cubit;
}

} // namespace

bool requireOnlineOrShowSnackbar(const QString &message)
{
    const std::shared_ptr<app::ConnectivityCubit> cubit =
        installedCubit() ? installedCubit() : appService<app::ConnectivityCubit>();
    // Without a connectivity state the app cannot know it is online.
    if (cubit && !cubit->isOffline())
        return true;
    app::SnackBar bar;
    bar.text = message.isEmpty() ? app::translated(u"tNO_INTERNET"_qs) : message;
    bar.floating = true;
    SnackBars::queue()->show(std::move(bar));
    return false;
}

bool ConnectivityGuard::requireOnlineOrShowSnackbar(const QString &message) const
{
    return presentation::requireOnlineOrShowSnackbar(message);
}

void ConnectivityGuard::install(std::shared_ptr<app::ConnectivityCubit> cubit)
{
    installedCubit() = std::move(cubit);
}

} // namespace hortana::presentation
