// The admin board's debug actions.
#include "presentation/admin/admin_board_tools.h"

#include "app/errors/global_error_handler.h"
#include "app/i18n/translations.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/notifications/one_signal_registrar.h"
#include "application/onboarding/onboarding_cubit.h"
#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "domain/core/logger.h"
#include "domain/repositories/user_repository.h"
#include "services/device/cache_utils.h"
#include "services/device/temporary_folder.h"
#include "services/updates/update_debug_helper.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Carries out the admin board's debug actions on a set of sources looked up anew for each action:
// the installed set if there is one, else one gathered from the running app. The static optional
// here holds that override for the whole process. Actions that wait run as coroutines owning
// copies of what they need, and those that report back hold the tools by QPointer, so the tools
// may be destroyed meanwhile. The shared services may be null, and each action tests the ones it
// uses.
std::optional<AdminBoardSources> &installedSources()
{
    static std::optional<AdminBoardSources> sources;
    return sources;
}

// Visits the state by its type; each `if constexpr` branch is compiled only for the types it
// names, because the fields it reads exist only there.
QString stateText(const application::GardenState &state)
{
    return std::visit(
        [](const auto &value) -> QString {
            using T = std::decay_t<decltype(value)>;
            // Garden 7 named Hof with 3 plants gives "  #7 Hof (3 plants)"; a garden without an id
            // shows as #0.
            const auto line = [](const domain::Garden &garden) {
                return u"  #%1 %2 (%3 plants)"_qs.arg(garden.id().value_or(0)).arg(garden.name())
                    .arg(garden.gardenPlants().size());
            };
            if constexpr (std::is_same_v<T, application::GardenListLoaded>) {
                QStringList lines{u"GardenListLoaded: %1 gardens"_qs.arg(value.gardens.size())};
                for (const auto &garden : value.gardens)
                    lines << line(garden);
                if (value.selectedGarden)
                    lines << u"selected:"_qs << line(*value.selectedGarden);
                return lines.join(u'\n');
            } else if constexpr (std::is_same_v<T, application::GardenLoaded>
                                 || std::is_same_v<T, application::GardenCreatedSuccessfully>) {
                // Both states carry a single garden, so they share this branch and differ only in
                // the heading.
                return (std::is_same_v<T, application::GardenLoaded> ? u"GardenLoaded:\n"_qs
                                                                     : u"GardenCreatedSuccessfully:\n"_qs)
                    + line(value.garden);
            } else if constexpr (std::is_same_v<T, application::GardenPlantAddedSuccessfully>) {
                return u"GardenPlantAddedSuccessfully: garden plant #%1"_qs.arg(value.gardenPlant.id().value_or(0));
            } else if constexpr (std::is_same_v<T, application::GardenFailure>) {
                // The failure pointer may be null; then only the prefix is returned.
                return u"GardenFailure: "_qs + (value.failure ? value.failure->toString() : QString());
            } else if constexpr (std::is_same_v<T, application::GardenListEmpty>) {
                return u"GardenListEmpty"_qs;
            } else if constexpr (std::is_same_v<T, application::NewGardenLoading>) {
                return u"NewGardenLoading"_qs;
            } else {
                // Every type not named above ends here, so a state added to the variant would read
                // as "GardenInitial" until it gets its own branch.
                return u"GardenInitial"_qs;
            }
        },
        state);
}

// The steps are awaited one after another and their order matters: the cloud row is cleared first,
// so that the later refresh reads the cleared value and the tour starts last. `sources` is taken
// by value, which keeps its shared services alive across the suspensions.
QCoro::Task<> runOnboardingTest(QPointer<AdminBoardTools> tools, AdminBoardSources sources)
{
    const QString userId = sources.sessionUserId ? sources.sessionUserId() : QString();
    // Without a session user or a repository the cloud write is skipped, and the local steps below
    // still run.
    if (!userId.isEmpty() && sources.users) {
        auto write = sources.users->updateUserPartial(userId, domain::Json{{"onboarding_done", false}});
        const domain::UnitResult written = co_await std::move(write);
        if (!written) {
            // The error pointer can be null, so a fixed text stands in for it.
            const QString error = written.error() ? written.error()->toString() : u"onboarding reset failed"_qs;
            if (auto *handler = app::GlobalErrorHandler::instance())
                handler->handle(error);
            // The tools are needed only for this notice; the error handler has been told even if
            // they are gone.
            if (tools)
                emit tools->notice(app::Translations::format(app::translated(u"tADMIN_ONBOARDING_TEST_FAILED"_qs),
                                                             {{u"error"_qs, error}}));
            // Leaves before anything on the device has changed, so a refused write does not clear
            // the local onboarding state.
            co_return;
        }
    }
    if (sources.preferences)
        co_await sources.preferences->clearOnboardingState();
    if (sources.user)
        co_await sources.user->refresh();
    if (sources.onboarding)
        co_await sources.onboarding->startFromTest();
}

QString pushIdMessage(const app::PushIdRegistration &registration)
{
    using Outcome = app::PushIdRegistration::Outcome;
    switch (registration.outcome) {
    case Outcome::stored:
        return app::translated(u"tADMIN_PUSH_ID_STORED"_qs);
    case Outcome::alreadyStored:
        return app::translated(u"tADMIN_PUSH_ID_ALREADY_STORED"_qs);
    case Outcome::noSubscription:
        return app::translated(u"tADMIN_PUSH_ID_NO_SUBSCRIPTION"_qs);
    // Falls out to the return after the switch. There is no default label, so a compiler can warn
    // when a new outcome is not handled.
    case Outcome::failed:
        break;
    }
    return app::Translations::format(app::translated(u"tADMIN_PUSH_ID_FAILED"_qs), {{u"error"_qs, registration.error}});
}

} // namespace

// Returns a copy, so a running action keeps its sources when another set is installed. An
// installed set is not filled up from the app: a field left empty there is empty for the action.
AdminBoardSources AdminBoardSources::current()
{
    if (installedSources())
        return *installedSources();
    AdminBoardSources sources;
    sources.temporaryFolder = [] { return services::temporaryFolder(); };
    sources.preferences = appService<application::UserPreferences>();
    sources.gardens = appGardenBloc();
    sources.sessionUserId = appSessionUserId();
    sources.users = appService<domain::UserRepository>();
    sources.user = appService<application::UserCubit>();
    sources.onboarding = appService<application::OnboardingCubit>();
    sources.pushIds = appService<app::OneSignalRegistrar>();
    return sources;
}

// Passing std::nullopt removes the override, and the next current() gathers from the app again.
void AdminBoardSources::install(std::optional<AdminBoardSources> sources)
{
    installedSources() = std::move(sources);
}

AdminBoardTools::AdminBoardTools(QObject *parent) : QObject(parent) {}

void AdminBoardTools::showCacheSize()
{
    // The lambda captures nothing on purpose: the closure dies at the end of this statement while
    // its coroutine may still be suspended, and captures would die with it. Parameters are copied
    // into the coroutine frame and stay valid.
    [](QPointer<AdminBoardTools> self, QString folder) -> QCoro::Task<> {
        const double size = co_await services::CacheUtils::getCacheSize(folder);
        if (self)
            emit self->notice(services::CacheUtils::sizeMessage(size));
    }(this, AdminBoardSources::current().temporaryFolder());
}

void AdminBoardTools::testOnboarding()
{
    runOnboardingTest(this, AdminBoardSources::current());
}

void AdminBoardTools::watchAnyGarden(qint64 gardenId)
{
    if (const auto send = AdminBoardSources::current().gardens.send)
        send(application::WatchAllGardensEvent{domain::GardenAccessScope::adminAll, gardenId});
}

QString AdminBoardTools::gardenStateText() const
{
    // Without a state function a default-constructed state is described, so the text is never
    // empty.
    const auto state = AdminBoardSources::current().gardens.state;
    return u"GardenBloc "_qs + stateText(state ? state() : application::GardenState{});
}

void AdminBoardTools::registerPushId(const QString &userId)
{
    const auto registrar = AdminBoardSources::current().pushIds;
    // A missing registrar is reported in the same form as a failed registration, so the caller
    // gets a notice either way.
    if (!registrar) {
        emit notice(pushIdMessage({app::PushIdRegistration::Outcome::failed, u"no push registration here"_qs}));
        return;
    }
    // The registrar goes in as a shared_ptr parameter, so it lives until the registration has
    // ended, even if the tools do not.
    [](QPointer<AdminBoardTools> self, std::shared_ptr<app::OneSignalRegistrar> registrar, QString userId) -> QCoro::Task<> {
        const app::PushIdRegistration registration = co_await registrar->registerPlayer(userId);
        if (self)
            emit self->notice(pushIdMessage(registration));
    }(this, registrar, userId);
}

void AdminBoardTools::resetTour()
{
    // Nothing is reported back, so the coroutine needs no pointer to the tools; it only keeps the
    // preferences alive until the write is done.
    if (const auto preferences = AdminBoardSources::current().preferences)
        [](std::shared_ptr<application::UserPreferences> preferences) -> QCoro::Task<> {
            co_await preferences->setHasSeenNewTour(false);
        }(preferences);
}

QString AdminBoardTools::preferencesTitle() const
{
    return services::UpdateDebugHelper::dialogTitle();
}

QString AdminBoardTools::preferencesDump() const
{
    const auto preferences = AdminBoardSources::current().preferences;
    // Tested before store() is touched, since preferences can exist without having been opened.
    if (!preferences || !preferences->isInitialized())
        return u"Preferences are not open."_qs;
    return services::UpdateDebugHelper::preferenceLines(preferences->store()).join(u'\n');
}

} // namespace hortana::presentation
