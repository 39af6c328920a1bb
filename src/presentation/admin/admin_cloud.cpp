// Where the admin tools' cloud client comes from.
#include "presentation/admin/admin_cloud.h"

#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Chooses the cloud client for the admin reads and runs their queries. A provider installed in
// this process-wide optional wins over the app's service and is asked again for each read, so a
// change takes effect with the next one.
std::optional<AdminCloudProvider> &installedAdminCloud()
{
    static std::optional<AdminCloudProvider> provider;
    return provider;
}

} // namespace

void installAdminCloud(std::optional<AdminCloudProvider> provider)
{
    installedAdminCloud() = std::move(provider);
}

std::shared_ptr<infrastructure::CloudService> adminCloud()
{
    if (installedAdminCloud())
        return (*installedAdminCloud())();
    return appService<infrastructure::CloudService>();
}

QCoro::Task<AdminRows> readAdminRows(infrastructure::CloudQuery query)
{
    AdminRows answer;
    const auto cloud = adminCloud();
    if (!cloud) {
        answer.failure = u"no cloud"_qs;
        co_return answer;
    }
    // The call itself is inside the try as well, so an exception thrown before or during the await
    // becomes the failure text.
    try {
        auto task = cloud->list(std::move(query));
        answer.rows = co_await std::move(task);
    } catch (const std::exception &error) {
        answer.failure = QString::fromUtf8(error.what());
    }
    co_return answer;
}

} // namespace hortana::presentation
