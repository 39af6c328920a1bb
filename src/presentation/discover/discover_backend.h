// What the swipe page reaches of the app: the garden bloc, the recommendations, the
// activity log, the timers and the clock, with a seam a scene fills instead.
#pragma once

#include "presentation/core/app_state_access.h"
#include "presentation/core/recommendations_access.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

struct DiscoverBackend
{
    GardenBlocAccess gardens;
    RecommendationsAccess recommendations;
    std::shared_ptr<app::Scheduler> scheduler;
    // Records a user activity with its reference; the answer is not used.
    std::function<void(QString type, QString reference)> logActivity;
    std::function<QDateTime()> now;
    // The signed-in user has the role "admin".
    std::function<bool()> isAdmin;

    // The installed backend, else the app's.
    [[nodiscard]] static DiscoverBackend current();
    static void install(std::optional<DiscoverBackend> backend);
};

} // namespace hortana::presentation
