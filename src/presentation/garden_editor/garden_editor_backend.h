// What the garden editors reach of the app: the garden bloc, the timer clock and the
// signed-in user's country; a test scene installs its own.
#pragma once

#include "presentation/core/app_state_access.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

struct GardenEditorBackend
{
    GardenBlocAccess gardens;
    std::shared_ptr<app::Scheduler> scheduler;
    // The signed-in user's `locationCountry`; none without a user or a country.
    std::function<std::optional<QString>()> locationCountry;

    // The installed backend, else the app's.
    [[nodiscard]] static GardenEditorBackend current();
    static void install(std::optional<GardenEditorBackend> backend);
};

} // namespace hortana::presentation
