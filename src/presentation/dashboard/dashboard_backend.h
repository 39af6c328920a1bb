// What the dashboard components send to and read from the app: garden edits, the area a
// garden's figures refer to, the plant the details pages open with, the preferences they
// write, short messages and navigation; a test scene installs its own.
#pragma once

#include "application/garden/garden_state.h"
#include "domain/garden/garden.h"
#include "domain/plant/plant.h"

#include <QCoroTask>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

struct DashboardBackend
{
    std::function<void(application::GardenEvent)> sendGarden;
    // The cached plantable area, else the size, else 0.
    std::function<double(const domain::Garden &)> referenceArea;
    std::function<void(const domain::Plant &)> selectPlant;
    // Stores "garden_planning_hidden"; done when written.
    std::function<QCoro::Task<void>()> hidePlanning;
    // Stores "main_garden_id" (empty: none); done when written.
    std::function<QCoro::Task<void>(QString)> setMainGardenId;
    // A short message from its translation key.
    std::function<void(const QString &key)> snack;
    // A destination as Destinations.activate takes it.
    std::function<void(const QVariantMap &)> navigate;
};

// The installed backend, else the app's.
[[nodiscard]] const DashboardBackend &dashboardBackend();
void installDashboardBackend(std::optional<DashboardBackend> backend);

} // namespace hortana::presentation
