// The app's side of the vision tiles.
#include "presentation/vision/vision_tile_backend.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/platform/url_opener.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/message/message_repository.h"
#include "infrastructure/repositories/vision/garden_vision_repo.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"

namespace hortana::presentation {

namespace {

// Connects the vision tiles to the app through a struct of callables. overCloud fills in those
// that need the cloud client, and appTileBackend adds configuration, navigation, snacks,
// translation and logging. current hands out a shared copy of the installed backend, or a newly
// built app backend when none is installed. The optional kept here is the state shared by install
// and current.
std::optional<VisionTileBackend> &installedTileBackend()
{
    static std::optional<VisionTileBackend> backend;
    return backend;
}

// Null while there is no AppStartup instance. The pointer leads into the startup's own
// configuration, so it is fetched anew for each use and not kept.
const app::AppConfig *installationConfig()
{
    app::AppStartup *startup = app::AppStartup::instance();
    return startup ? &startup->config() : nullptr;
}

VisionTileBackend appTileBackend()
{
    VisionTileBackend b = VisionTileBackend::overCloud(appService<infrastructure::CloudService>());
    // The configuration is read when the callable runs, not when the backend is built. Without one
    // the id is empty, which send reports as a missing support account.
    b.supportUserId = [] { return installationConfig() ? installationConfig()->supportUserId : QString(); };
    b.bookingUrl = [] { return installationConfig() ? installationConfig()->bookingUrl : QString(); };
    b.consultantUrl = [] { return installationConfig() ? installationConfig()->consultantUrl : QString(); };
    b.openUrl = [](const QString &address) { (void)app::openUrlSafe(address); };
    b.navigate = [](const QVariantMap &destination) { NavigationDestinations::activate(destination); };
    b.snack = [](const QString &text, const QString &tone, int durationMs) {
        // Without a queue the snack is dropped silently.
        if (const auto queue = SnackBars::queue()) {
            app::SnackBar bar;
            bar.text = text;
            bar.durationMs = durationMs;
            bar.floating = true;
            // Any tone other than "error" is shown as plain.
            bar.tone = tone == u"error" ? app::SnackBar::Tone::error : app::SnackBar::Tone::plain;
            queue->show(bar);
        }
    };
    b.text = [](const QString &key) { return app::translated(key); };
    b.logError = [](const QString &message, const QString &error) { domain::logger.error(message, error); };
    return b;
}

} // namespace

VisionTileBackend VisionTileBackend::overCloud(std::shared_ptr<infrastructure::CloudService> cloud)
{
    VisionTileBackend b;
    // Throws when called, not when the backend is built, so a backend without a client can still
    // be created. Inside the coroutines below the exception reaches the caller at its co_await,
    // where the tile's load logs it and the sending goes on without a link.
    const auto requireCloud = [cloud] {
        if (!cloud)
            throw std::runtime_error("no cloud client");
        return cloud;
    };
    b.fetch = [requireCloud](qint64 gardenId) -> QCoro::Task<std::optional<domain::Json>> {
        // The local pointer keeps the client alive while the coroutine is suspended, since the
        // repository is built on a plain reference to it.
        const auto client = requireCloud();
        infrastructure::GardenVisionRepo repo(*client);
        co_return co_await repo.fetchRow(gardenId);
    };
    // No client and no session both give an empty id, which the models treat as signed out.
    b.userId = [cloud] {
        const auto session = cloud ? cloud->auth().currentSession() : std::nullopt;
        return session ? session->user.id : QString();
    };
    b.gardenLink = [requireCloud](qint64 gardenId) -> QCoro::Task<domain::Json> {
        const auto client = requireCloud();
        infrastructure::GardenVisionRepo repo(*client);
        co_return co_await repo.gardenLink(gardenId);
    };
    const auto messages = cloud ? std::make_shared<infrastructure::MessageRepository>(*cloud) : nullptr;
    // The repository holds the client by reference: the client lives as long as this.
    b.sendMessage = [cloud, messages](QString conversationId, QString text, QString receiver,
                                      std::optional<domain::Json> link) -> QCoro::Task<domain::UnitResult> {
        // Returns a failure with a null error instead of throwing, because sendGardenVision tests
        // the result and has no try around this call.
        if (!messages)
            co_return domain::fail(domain::FailurePtr());
        co_return co_await messages->sendMessage(conversationId, text, receiver, link);
    };
    b.requestAutoReply = [requireCloud](QString content, QString label, QString url) -> QCoro::Task<void> {
        const auto client = requireCloud();
        infrastructure::GardenVisionRepo repo(*client);
        co_await repo.requestAutoReply(content, label, url);
    };
    return b;
}

// Passing nullopt brings the app's own backend back. Models that already exist keep the copy they
// took in their constructor.
void VisionTileBackend::install(std::optional<VisionTileBackend> backend)
{
    installedTileBackend() = std::move(backend);
}

std::shared_ptr<const VisionTileBackend> VisionTileBackend::current()
{
    // A new const copy for each call, so a later install cannot change a backend in use, and a
    // running coroutine can hold it after its model is gone.
    return std::make_shared<const VisionTileBackend>(installedTileBackend() ? *installedTileBackend() : appTileBackend());
}

} // namespace hortana::presentation
