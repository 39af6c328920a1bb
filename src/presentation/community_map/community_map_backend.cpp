// The community map's reach into the app.
#include "presentation/community_map/community_map_backend.h"

#include "application/badges/badge_cubit.h"
#include "application/user/user_cubit.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/market/market_repository_impl.h"
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/badge_counts.h"
#include "services/geocoding/postal_code_geocoding_helper.h"
#include "services/map/map_service_settings.h"

#include <QDir>
#include <QFileInfo>

namespace hortana::presentation {

namespace {

// Gathers what the community map needs from the app into one struct of functions and values:
// garden and market loads, postal code lookup, the user's country, tile hosts and folder, the
// support mailbox and the clearing of the comment badge. current() returns a copy of the installed
// backend or else builds a new one on each call. A cloud or geocoding service that is absent
// leaves its functions empty, so callers must test them before use.
std::optional<CommunityMapBackend> &installedCommunityMapBackend()
{
    static std::optional<CommunityMapBackend> backend;
    return backend;
}

// Takes the cubit by value, so the coroutine keeps it alive across the await although the caller
// drops the task.
QCoro::Task<> storeCommentsSeen(std::shared_ptr<application::BadgeCubit> badges)
{
    co_await badges->markCommentsSeen();
}

// Repositories of the page's own over the app's cloud client, so every visit reads afresh
// (the blocked users too); the loads keep them alive.
CommunityMapBackend appCommunityMapBackend()
{
    CommunityMapBackend built;
    if (const std::shared_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>()) {
        // The repository is given a plain reference to the client. The deleter captures the shared
        // pointer, so the client cannot go before the repository does.
        const auto gardens = std::shared_ptr<infrastructure::PublicGardenRepositoryImpl>(
            new infrastructure::PublicGardenRepositoryImpl(*cloud),
            [cloud](infrastructure::PublicGardenRepositoryImpl *r) { delete r; });
        const auto market = std::shared_ptr<infrastructure::MarketRepositoryImpl>(
            new infrastructure::MarketRepositoryImpl(*cloud), [cloud](infrastructure::MarketRepositoryImpl *r) { delete r; });
        built.loadGardens = [gardens] { return gardens->loadPublicGardensWithGeoData(); };
        built.loadEntries = [market] { return market->loadAllEntries(); };
    }
    if (const auto geocoder = appService<services::PostalCodeGeocodingHelper>()) {
        built.resolvePostalCodes = [geocoder](QList<QVariantMap> items) {
            return geocoder->resolveBatch(std::move(items));
        };
    }
    // Held weakly, so the backend does not extend the cubit's life. The user is looked up at each
    // call, and a missing cubit, user or country gives an empty string.
    const std::weak_ptr<application::UserCubit> users = appService<application::UserCubit>();
    built.userCountry = [users] {
        const auto cubit = users.lock();
        if (!cubit || !cubit->state().user)
            return QString();
        return cubit->state().user->locationCountry.value_or(QString()).trimmed();
    };
    built.hosts = services::MapServiceSettings::loadHosts({});
    if (app::AppStartup *startup = app::AppStartup::instance())
        built.supportMailbox = startup->config().supportMailbox;
    built.tileCacheFolder = &CommunityMapBackend::temporaryTileFolder;
    const std::weak_ptr<application::BadgeCubit> badges = appService<application::BadgeCubit>();
    built.markCommentsSeen = [badges] {
        // The shown count drops to zero at once, without waiting for the store below and even if
        // the cubit is gone.
        BadgeCounts::instance().setComments(0);
        if (const auto cubit = badges.lock())
            (void)storeCommentsSeen(cubit);
    };
    return built;
}

} // namespace

QString CommunityMapBackend::temporaryTileFolder()
{
    const QString folder = QDir::tempPath() + u"/map_tiles"_qs;
    // mkpath also succeeds for a folder that already exists, so the second test is what catches
    // one that cannot be written. An empty result means there is no usable folder.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        return {};
    return folder;
}

CommunityMapBackend CommunityMapBackend::current()
{
    return installedCommunityMapBackend() ? *installedCommunityMapBackend() : appCommunityMapBackend();
}

// Passing none makes current() build the app's backend again; copies already handed out do not
// change.
void CommunityMapBackend::install(std::optional<CommunityMapBackend> backend)
{
    installedCommunityMapBackend() = std::move(backend);
}

} // namespace hortana::presentation
