// What the dashboard components send to and read from the app: garden edits, the area a
// garden's figures refer to and the plant the details pages open with; a test scene
// installs its own.
#pragma once

#include "application/garden/garden_state.h"
#include "domain/garden/garden.h"
#include "domain/plant/plant.h"

#include <functional>
#include <optional>

namespace hortana::presentation {

struct DashboardBackend
{
    std::function<void(application::GardenEvent)> sendGarden;
    // The cached plantable area, else the size, else 0.
    std::function<double(const domain::Garden &)> referenceArea;
    std::function<void(const domain::Plant &)> selectPlant;
};

// The installed backend, else the app's.
[[nodiscard]] const DashboardBackend &dashboardBackend();
void installDashboardBackend(std::optional<DashboardBackend> backend);

} // namespace hortana::presentation
