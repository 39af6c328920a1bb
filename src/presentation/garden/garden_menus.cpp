// The garden menus' actions.
#include "presentation/garden/garden_menus.h"

#include "presentation/core/app_state_access.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/core/snack_bars.h"
#include "presentation/statistics/garden_handle.h"

#include "app/analytics/analytics_helper.h"
#include "app/i18n/localization.h"
#include "app/navigation/snack_bar_helper.h"
#include "application/note/note_bloc.h"
#include "application/search/search_filter_cubit.h"
#include "application/user/user_cubit.h"
#include "domain/core/logger.h"
#include "domain/repositories/garden_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/preferences/key_value_store.h"
#include "services/sharing/garden_share_helper.h"
#include "services/statistics/garden_planning_visibility_service.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>

namespace hortana::presentation {

namespace {

// Runs the garden menus' actions through a Backend, a set of replaceable functions. Each action
// takes its own copy from backend(), which prefers the one installed in this static slot and
// otherwise builds one from the app's services. Quick actions call a function and return. Sync,
// sharing and the planning reset run as coroutines that own their Backend copy and hold the menus
// through a QPointer, so the work can outlive the menus and the closing signal is emitted only
// while they exist.
std::optional<GardenMenus::Backend> &installedMenusBackend()
{
    static std::optional<GardenMenus::Backend> backend;
    return backend;
}

// Any tone other than exactly "primary" shows as an error, and without a snack bar queue the
// message is dropped.
void showMessage(const QString &textKey, const QString &tone)
{
    if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
        app::SnackBarHelper::showFloatingMessage(*queue, app::translated(textKey),
                                                 tone == u"primary" ? app::SnackBar::Tone::primary
                                                                    : app::SnackBar::Tone::error);
}

// Built anew for each share, so the web address, data folder and services are those of that
// moment. The closures own what they capture, because they run after this function has returned.
services::GardenShareHelper appShareHelper()
{
    services::GardenShareHelper::Dependencies deps;
    deps.translate = [](const QString &key) { return app::translated(key); };
    app::AppStartup *startup = app::AppStartup::instance();
    deps.webAddress = startup ? startup->config().websiteUrl : QString();
    // Held weakly, so a pending share does not keep the bloc alive. A bloc that is gone and a
    // state other than NotesLoadSuccess both give no notes, which differs from a loaded but empty
    // list.
    const std::weak_ptr<application::NoteBloc> notes = appService<application::NoteBloc>();
    deps.loadedNotes = [notes]() -> std::optional<QList<domain::Note>> {
        const auto bloc = notes.lock();
        if (!bloc)
            return std::nullopt;
        const application::NoteState state = bloc->state();
        if (const auto *loaded = std::get_if<application::NotesLoadSuccess>(&state))
            return loaded->notes;
        return std::nullopt;
    };
    const std::shared_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    deps.downloadPhoto = [cloud](QString path) -> QCoro::Task<std::optional<QByteArray>> {
        if (!cloud)
            co_return std::nullopt;
        // A child of the application, so it goes before the application does (a static
        // one would be destroyed after it, at exit).
        static QPointer<QNetworkAccessManager> network;
        // The first download creates the manager and later ones share it. The QPointer turns null
        // when the manager is destroyed, so a stale pointer is never used.
        if (!network)
            network = new QNetworkAccessManager(QCoreApplication::instance());
        const services::SignUrl sign = [cloud](QString bucket, QString object, int seconds) {
            return cloud->createSignedUrl(std::move(bucket), std::move(object), seconds);
        };
        co_return co_await services::GardenShareHelper::downloadSigned(sign, *network, std::move(path));
    };
    // A placeholder that cannot be opened gives an empty array, not an error.
    deps.placeholder = [] {
        QFile file(QString::fromLatin1(services::GardenShareHelper::placeholderAsset));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString base = startup ? startup->dataDir() : QString();
    deps.folder = [base] { return services::GardenShareHelper::privateFolder(base); };
    const std::shared_ptr<services::ShareService> shares = appService<services::ShareService>();
    // A missing service throws, so that awaiting the task fails instead of looking like a finished
    // share.
    deps.share = [shares](services::ShareRequest request) -> QCoro::Task<void> {
        if (!shares)
            throw std::runtime_error("no share service");
        co_await shares->share(std::move(request));
    };
    // The text is shown as it comes, unlike in showMessage, which takes a translation key.
    deps.failed = [](const QString &text) {
        if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
            app::SnackBarHelper::showFloatingMessage(*queue, text);
    };
    return services::GardenShareHelper(std::move(deps));
}

// Each function copes with its service being absent: no user, a failed sync, or simply nothing
// done.
GardenMenus::Backend menusAppBackend()
{
    GardenMenus::Backend backend;
    const std::weak_ptr<application::UserCubit> users = appService<application::UserCubit>();
    backend.user = [users]() -> std::optional<domain::CustomUser> {
        const auto cubit = users.lock();
        return cubit ? cubit->state().user : std::nullopt;
    };
    const std::weak_ptr<domain::GardenRepository> gardens = appService<domain::GardenRepository>();
    backend.manualSync = [gardens]() -> QCoro::Task<bool> {
        // The locked pointer lives in the coroutine frame and keeps the repository alive until the
        // sync has ended.
        const auto repository = gardens.lock();
        if (!repository)
            co_return false;
        const domain::UnitResult result = co_await repository->triggerManualSync();
        co_return result.has_value();
    };
    const std::weak_ptr<app::AnalyticsHelper> analytics = appService<app::AnalyticsHelper>();
    backend.track = [analytics](const QString &name) {
        if (const auto a = analytics.lock())
            a->track(name);
    };
    backend.share = [](domain::Garden garden) -> QCoro::Task<void> {
        // The helper must be a local of this coroutine: its closures are used during the await and
        // would otherwise be gone.
        const services::GardenShareHelper helper = appShareHelper();
        co_await helper.shareGarden(std::move(garden));
    };
    backend.message = showMessage;
    backend.sendGarden = appGardenBloc().send;
    const std::weak_ptr<application::SearchFilterCubit> filter = appService<application::SearchFilterCubit>();
    backend.applyGardenSettings = [filter](const domain::Garden &garden) {
        if (const auto cubit = filter.lock())
            cubit->applyGardenSettings(garden);
    };
    // Captured as a shared pointer because the visibility service works on a reference to the
    // store. The temporary service itself lives until the awaiting expression ends.
    const auto store = appService<infrastructure::KeyValueStore>();
    backend.showPlanningAgain = [store]() -> QCoro::Task<void> {
        if (store)
            (void)co_await services::GardenPlanningVisibilityService(*store).showAgain();
    };
    return backend;
}

} // namespace

GardenMenus::GardenMenus() = default;

void GardenMenus::install(std::optional<Backend> backend)
{
    installedMenusBackend() = std::move(backend);
}

GardenMenus::Backend GardenMenus::backend() const
{
    // Read on every use: a scene installs its backend after the singleton was made.
    return installedMenusBackend() ? *installedMenusBackend() : menusAppBackend();
}

bool GardenMenus::userReady() const
{
    const Backend b = backend();
    return b.user && b.user().has_value();
}

// While there is no user record the answer is false, so a loading user does not count as admin.
bool GardenMenus::isAdmin() const
{
    const Backend b = backend();
    const std::optional<domain::CustomUser> user = b.user ? b.user() : std::nullopt;
    return user && user->role == u"admin";
}

void GardenMenus::track(const QString &eventName) const
{
    if (const Backend b = backend(); b.track)
        b.track(eventName);
}

// The backend is taken by value on purpose: manualSync is itself a coroutine that uses its
// captures, so its closure has to last until the await is over, long after syncNow has returned.
QCoro::Task<> runSync(QPointer<GardenMenus> self, GardenMenus::Backend backend)
{
    // Stays false when the sync throws or there is no manualSync, so both end in the failure
    // message.
    bool ok = false;
    try {
        if (backend.manualSync)
            ok = co_await backend.manualSync();
    } catch (const std::exception &error) {
        domain::logger.error(u"❌ Manual sync failed"_qs, QString::fromUtf8(error.what()));
    }
    // The result is shown even if the menus are gone by now; only the signal needs them.
    if (backend.message)
        backend.message(ok ? u"tSYNC_DONE"_qs : u"tSYNC_FAILED"_qs, ok ? u"primary"_qs : u"error"_qs);
    if (self)
        emit self->syncEnded(ok);
}

void GardenMenus::syncNow()
{
    const Backend b = backend();
    // Shown before the task starts, since the task runs at once up to its first suspension and
    // could already post its result.
    if (b.message)
        b.message(u"tSYNC_STARTED"_qs, u"primary"_qs);
    (void)runSync(this, b);
}

void GardenMenus::shareGarden(GardenHandle *garden)
{
    const Backend b = backend();
    // Without a garden or a share function nothing is tracked and no shareEnded follows.
    if (!garden || !b.share)
        return;
    if (b.track)
        b.track(u"share_garden_initiated"_qs);
    (void)[](QPointer<GardenMenus> self, Backend backend, domain::Garden garden) -> QCoro::Task<> {
        co_await backend.share(std::move(garden));
        if (self)
            emit self->shareEnded();
    }(this, b, garden->garden());
}

// A null handle, such as EditGardenDialogState::save gives after a dismissal, sends nothing.
void GardenMenus::editGarden(GardenHandle *edited) const
{
    if (const Backend b = backend(); edited && b.sendGarden)
        b.sendGarden(application::EditGardenEvent{edited->garden()});
}

void GardenMenus::removeGarden(qint64 gardenId) const
{
    const Backend b = backend();
    if (b.sendGarden)
        b.sendGarden(application::RemoveGardenEvent{gardenId});
    // Tracked right after sending, without waiting for the removal's outcome.
    if (b.track)
        b.track(u"!GARDEN_DELETED"_qs);
}

void GardenMenus::presetSearch(GardenHandle *garden) const
{
    if (const Backend b = backend(); garden && b.applyGardenSettings)
        b.applyGardenSettings(garden->garden());
}

QVariantMap GardenMenus::routeMap(GardenHandle *garden)
{
    return garden ? gardenRouteMap(garden->garden()) : QVariantMap();
}

void GardenMenus::showPlanningAgain()
{
    const Backend b = backend();
    (void)[](QPointer<GardenMenus> self, Backend backend) -> QCoro::Task<> {
        // The lambda captures nothing, because its closure dies with this statement while the
        // coroutine may still be suspended; everything it needs comes in as parameters. The signal
        // follows the await, so a listener that reads the visibility again does so after the
        // reset.
        if (backend.showPlanningAgain)
            co_await backend.showPlanningAgain();
        if (self)
            emit self->planningShownAgain();
    }(this, b);
}

} // namespace hortana::presentation
