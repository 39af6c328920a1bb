// The plant editors' way to the app.
#include "presentation/plant_editors/plant_editor_backend.h"

#include "app/connectivity/connectivity_cubit.h"
#include "app/i18n/localization.h"
#include "app/navigation/snack_bar_helper.h"
#include "application/user/user_cubit.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/repositories/plant_ai_repository.h"
#include "domain/repositories/plant_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/snack_bars.h"
#include "services/mossbits/mossbit_payment_helper.h"

namespace hortana::presentation {

namespace {

// Gives the plant editors their user, language, catalogue, payments, resolver, connectivity, clock
// and error log as a set of replaceable functions. current() returns a copy of the backend kept
// here, or wires a new one to the app's services. The service functions hold weak pointers and
// lock them on each call, so a backend never keeps a service alive, and a call after the service
// has gone takes its fallback.
std::optional<PlantEditorBackend> &installed()
{
    static std::optional<PlantEditorBackend> backend;
    return backend;
}

domain::Result<domain::Plant> noCatalogue()
{
    return std::unexpected(domain::DBFailure::unexpectedWithMessage(u"no plant catalogue"_qs));
}

} // namespace

PlantEditorBackend PlantEditorBackend::current()
{
    // An installed backend replaces the whole set; its functions are not mixed with the ones wired
    // below.
    if (installed())
        return *installed();
    PlantEditorBackend backend;
    const std::weak_ptr<application::UserCubit> users = appService<application::UserCubit>();
    backend.currentUser = [users]() -> std::optional<domain::CustomUser> {
        const auto cubit = users.lock();
        return cubit ? cubit->state().user : std::nullopt;
    };
    backend.language = [] {
        app::Localization *localization = app::Localization::instance();
        return localization ? localization->locale() : u"en"_qs;
    };
    const std::weak_ptr<domain::PlantRepository> plants = appService<domain::PlantRepository>();
    // The parameters are taken by value so that they live in the coroutine's frame; references
    // could dangle once it suspends.
    backend.upsert = [plants](domain::Plant plant, QDateTime changedAt) -> QCoro::Task<domain::Result<domain::Plant>> {
        // Locking before the first co_await matters: the capture belongs to the lambda object, not
        // to the coroutine's frame, while this local shared pointer is in the frame and keeps the
        // repository alive during the wait.
        const auto repository = plants.lock();
        if (!repository)
            co_return noCatalogue();
        co_return co_await repository->upsert(std::move(plant), std::move(changedAt));
    };
    backend.findLatinName = [plants](QString name) -> QCoro::Task<domain::Result<domain::Plant>> {
        const auto repository = plants.lock();
        if (!repository)
            co_return noCatalogue();
        co_return co_await repository->getLatinName(std::move(name));
    };
    backend.findExact = [plants](QString latin) -> QCoro::Task<std::optional<domain::Plant>> {
        const auto repository = plants.lock();
        if (!repository)
            co_return std::nullopt;
        domain::Result<domain::Plant> found = co_await repository->getBySlug(latin);
        // A plant found by slug counts only if its Latin name equals the trimmed input, ignoring
        // case: " malus domestica " accepts "Malus domestica" but not "Malus sylvestris". A failed
        // lookup also ends as no plant, so callers can't tell the two apart.
        if (found && found->name_latin().compare(latin.trimmed(), Qt::CaseInsensitive) == 0)
            co_return *found;
        co_return std::nullopt;
    };
    const std::weak_ptr<infrastructure::CloudService> clouds = appService<infrastructure::CloudService>();
    backend.pay = [clouds](qint64 amount) -> QCoro::Task<bool> {
        const auto cloud = clouds.lock();
        // Without the service the answer is false, so nothing counts as paid.
        if (!cloud)
            co_return false;
        co_return co_await services::MossbitPaymentHelper::pay(*cloud, amount, [] {
            // The message needs a queue; without one it is skipped and the payment's result stays
            // the same.
            if (const auto queue = SnackBars::queue())
                app::SnackBarHelper::showFloatingMessage(*queue, app::translated(u"tNOT_ENOUGH_MOSSBITS"_qs));
        });
    };
    backend.refund = [clouds](qint64 amount) -> QCoro::Task<> {
        if (const auto cloud = clouds.lock())
            co_await services::MossbitPaymentHelper::refund(*cloud, amount);
    };
    const std::weak_ptr<domain::PlantAIRepository> resolvers = appService<domain::PlantAIRepository>();
    backend.resolve = [resolvers](QString name, QString language) -> QCoro::Task<std::optional<domain::Plant>> {
        const auto resolver = resolvers.lock();
        if (!resolver)
            co_return std::nullopt;
        co_return co_await resolver->fetchFromResolver(std::move(name), std::move(language));
    };
    const std::weak_ptr<app::ConnectivityCubit> connectivity = appService<app::ConnectivityCubit>();
    backend.online = [connectivity] {
        const auto cubit = connectivity.lock();
        // A missing cubit counts as offline.
        return cubit && !cubit->isOffline();
    };
    backend.now = [] { return QDateTime::currentDateTime(); };
    backend.error = [](const QString &message, const QString &detail) { domain::trackLog(u"error"_qs, message, detail); };
    return backend;
}

void PlantEditorBackend::install(std::optional<PlantEditorBackend> backend)
{
    // Passing nullopt makes later current() calls use the app's services again; copies already
    // handed out keep their functions.
    installed() = std::move(backend);
}

} // namespace hortana::presentation
