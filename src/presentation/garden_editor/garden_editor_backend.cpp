// The garden editors' way to the app.
#include "presentation/garden_editor/garden_editor_backend.h"

#include "app/navigation/scheduler.h"
#include "application/user/user_cubit.h"

namespace hortana::presentation {

namespace {

// Holds one optional backend for the process and hands out copies: the installed one, or else a
// new one built from the app's services on each call. Copies already given out are not touched by
// a later install.
std::optional<GardenEditorBackend> &installed()
{
    static std::optional<GardenEditorBackend> backend;
    return backend;
}

} // namespace

GardenEditorBackend GardenEditorBackend::current()
{
    if (installed())
        return *installed();
    GardenEditorBackend backend;
    backend.gardens = appGardenBloc();
    backend.scheduler = std::make_shared<app::QtScheduler>();
    // Held weakly, so a backend does not keep the cubit alive; the country is read at each call.
    const std::weak_ptr<application::UserCubit> users = appService<application::UserCubit>();
    backend.locationCountry = [users]() -> std::optional<QString> {
        const auto cubit = users.lock();
        if (!cubit || !cubit->state().user)
            return std::nullopt;
        return cubit->state().user->locationCountry;
    };
    return backend;
}

void GardenEditorBackend::install(std::optional<GardenEditorBackend> backend)
{
    installed() = std::move(backend);
}

} // namespace hortana::presentation
