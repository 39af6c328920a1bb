// Analytics of the details page.
#include "presentation/plant_details/plant_details_actions.h"

#include "app/analytics/analytics_helper.h"
#include "application/user/user_cubit.h"
#include "presentation/core/app_state_access.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::presentation {

namespace {

// Sends events to the app's analytics helper and tells whether the user is an admin, each through
// a process-wide override that is consulted first. An override stays in force until it is set
// again. With neither an override nor the app's service, track does nothing and isAdmin answers
// false.
PlantDetailsActions::Tracker &tracker()
{
    static PlantDetailsActions::Tracker installed;
    return installed;
}

std::optional<QString> &roleOverride()
{
    static std::optional<QString> role;
    return role;
}

} // namespace

void PlantDetailsActions::setRole(std::optional<QString> role)
{
    roleOverride() = std::move(role);
}

bool PlantDetailsActions::isAdmin()
{
    // An override holding an empty string still counts: the answer is then false and the app's
    // user is not read.
    if (roleOverride())
        return *roleOverride() == u"admin";
    const auto users = appService<application::UserCubit>();
    return users && users->state().user && users->state().user->role == u"admin";
}

void PlantDetailsActions::setTracker(Tracker tracker)
{
    ::hortana::presentation::tracker() = std::move(tracker);
}

void PlantDetailsActions::track(const QString &event, const QVariantMap &metadata)
{
    if (tracker()) {
        tracker()(event, metadata);
        return;
    }
    if (auto analytics = appService<app::AnalyticsHelper>()) {
        // Compact JSON text is the bridge from Qt's map to the ordered_json the helper is given.
        const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(metadata)).toJson(QJsonDocument::Compact);
        analytics->track(event, nlohmann::ordered_json::parse(json.toStdString()));
    }
}

} // namespace hortana::presentation
