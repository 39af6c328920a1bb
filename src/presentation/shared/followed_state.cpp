// The app's container for the state the QML singletons follow.
#include "presentation/shared/followed_state.h"

#include "app/startup/app_startup.h"

namespace hortana::presentation {

app::ServiceLocator *appServices()
{
    app::AppStartup *startup = app::AppStartup::instance();
    return startup ? &startup->services() : nullptr;
}

} // namespace hortana::presentation
