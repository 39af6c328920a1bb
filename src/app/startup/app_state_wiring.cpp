// Wiring of the application state: repositories, blocs, cubits and app intents.
#include "app/startup/app_state_wiring.h"

#include "app/connectivity/connectivity_service.h"
#include "app/errors/global_error_handler.h"
#include "app/i18n/localization.h"
#include "app/messages/message_listener.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/notifications/notification_service.h"
#include "app/router/app_router.h"
#include "application/auth/auth_bloc.h"
#include "application/auth/auth_helper.h"
#include "application/auth/signupform_bloc.h"
#include "application/garden/garden_bloc.h"
#include "application/garden/garden_plant_group_cubit.h"
#include "application/intents/app_intents.h"
#include "application/layer/garden_layer_sync_service.h"
#include "application/note/note_bloc.h"
#include "application/onboarding/onboarding_cubit.h"
#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/db/garden_layer_dao_local.h"
#include "infrastructure/db/garden_plant_events_dao.h"
#include "infrastructure/db/group_dao.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/repositories/auth/auth_repository_supabase_impl.h"
#include "infrastructure/repositories/garden/garden_multisource_repository_impl.h"
#include "infrastructure/repositories/garden_plant_event/garden_plant_event_repository_impl.h"
#include "infrastructure/repositories/garden_plant_group/garden_plant_group_repository_impl.h"
#include "infrastructure/repositories/note/note_multisource_repository_impl.h"
#include "infrastructure/repositories/note/outbox_note_queue.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "services/photos/note_photo_upload_service.h"
#include "services/statistics/garden_area_cache.h"

#include <QTimer>

namespace hortana::app {

namespace {

using namespace hortana::application;

// The note repository with the data sources it reads through.
struct NoteStack
{
    // The data sources and the queue come before `repository`, which is built on references to
    // them. Members are destroyed in reverse order, so the repository goes first and its
    // references stay valid to its end. Keep `repository` last when adding a field.
    std::unique_ptr<infrastructure::NoteSupabaseDataSource> remote;
    std::unique_ptr<infrastructure::NoteLocalDataSource> local;
    std::unique_ptr<infrastructure::NotePhotoLocalDataSource> photos;
    std::unique_ptr<infrastructure::OutboxNoteQueue> queue;
    std::unique_ptr<infrastructure::NoteMultisourceRepositoryImpl> repository;
};

// Looks up a service that this container may lack and gives null instead of asking for something
// unregistered. Callers test the pointer or leave the matching callback unset.
template <class T>
std::shared_ptr<T> optional(ServiceLocator &services)
{
    return services.isRegistered<T>() ? services.get<T>() : nullptr;
}

// Resolves the text at call time through the current Localization. While there is none, the key
// itself comes back and `args` go unused, so callers still have something to show.
QString translate(const QString &key, const QVariantMap &args)
{
    const Localization *localization = Localization::instance();
    return localization ? localization->translations().text(key, args) : key;
}

// Builds the callbacks through which the garden and note blocs reach notifications without knowing
// the service. Without a NotificationService the result is a default-constructed TaskReminders.
TaskReminders remindersOf(ServiceLocator &sl)
{
    TaskReminders reminders;
    std::shared_ptr<NotificationService> notifications = optional<NotificationService>(sl);
    if (!notifications)
        return reminders;
    // The callbacks hold the service by shared pointer, so it lives at least as long as a bloc
    // that keeps them.
    reminders.schedule = [notifications](const domain::NoteTask &task, const QString &title) {
        notifications->scheduleTaskReminder(task, title);
    };
    reminders.cancel = [notifications](const QString &taskId) { notifications->cancelTaskReminders(taskId); };
    return reminders;
}

// Gives a check that reads the status anew on each call, so a change of connection after the
// wiring is seen. A status other than `online` counts as offline, and no probe is made.
std::function<bool()> onlineOf(ServiceLocator &sl)
{
    std::shared_ptr<ConnectivityService> connectivity = sl.get<ConnectivityService>();
    return [connectivity] { return connectivity->status() == ConnectionStatus::online; };
}

// Takes the pointer by value on purpose: the coroutine frame then owns a share, and the service
// survives the wait even if the calling lambda is gone. The probe runs only when the last known
// status is not `online`.
QCoro::Task<bool> hasInternet(std::shared_ptr<ConnectivityService> connectivity)
{
    if (connectivity->status() == ConnectionStatus::online)
        co_return true;
    co_return co_await connectivity->probe();
}

// A coroutine that ends at once, which gives AuthBloc's `logoutPush` a task to await like its
// other sign-out steps.
QCoro::Task<> noPushSubscription()
{
    // This desktop has no push subscription to log out of.
    co_return;
}

// The by-value parameter keeps the database alive in the coroutine frame until the clearing has
// ended, whatever the caller releases meanwhile.
QCoro::Task<> clearLocalUserData(std::shared_ptr<infrastructure::db::LocalDriftDatabase> database)
{
    co_await database->clearAllUserData();
}

// Looks up the plant repository when the catalogue is asked for, not when the intents are
// registered. The locator is held as a plain pointer, so it must outlive the task. Without a plant
// repository the answer is an empty list, not an error.
QCoro::Task<domain::Result<QList<domain::Plant>>> catalogueOf(ServiceLocator *sl)
{
    if (!sl->isRegistered<domain::PlantRepository>())
        co_return QList<domain::Plant>();
    // This local share keeps the repository alive across the wait for `getAll`.
    std::shared_ptr<domain::PlantRepository> plants = sl->get<domain::PlantRepository>();
    co_return co_await plants->getAll();
}

// Registers factories that fetch what they need from the locator passed to them. Many of the
// objects take references to a database, DAO or outbox, so the returned pointer carries a deleter
// that captures those shares and drops the object before them.
void registerRepositories(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud)
{
    services.registerLazySingleton<infrastructure::AuthRepository>(
        [cloud](ServiceLocator &) { return std::make_shared<infrastructure::AuthRepositorySupabaseImpl>(*cloud); });
    services.registerLazySingleton<domain::UserRepository>(
        [cloud](ServiceLocator &) { return std::make_shared<infrastructure::UserRepositorySupabaseImpl>(*cloud); });
    // The garden repository reaches the error handler and the user through the locator at call
    // time. UserCubit is registered later, in registerStateHolders, and is neither created nor
    // kept alive by building this repository. The locator must outlive the repository, since the
    // callbacks keep its plain address.
    services.registerLazySingleton<domain::GardenRepository>([cloud](ServiceLocator &sl) {
        auto database = sl.get<infrastructure::db::LocalDriftDatabase>();
        std::shared_ptr<ConnectivityService> connectivity = sl.get<ConnectivityService>();
        ServiceLocator *locator = &sl;
        // Errors are passed on if a GlobalErrorHandler is registered by the time they occur;
        // otherwise this callback does nothing with them.
        auto uncaught = [locator](const QString &error, const QString &stack) {
            if (auto handler = optional<GlobalErrorHandler>(*locator))
                handler->handle(error, stack);
        };
        // An empty id stands for no registered UserCubit; otherwise the id is whatever the user
        // state holds at the moment of the call.
        auto userId = [locator]() -> QString {
            auto user = optional<UserCubit>(*locator);
            return user ? user->state().id : QString();
        };
        auto repository = std::make_shared<infrastructure::GardenMultisourceRepositoryImpl>(
            *database, *cloud, [connectivity] { return hasInternet(connectivity); }, uncaught, userId);
        repository->setOutbox(sl.get<infrastructure::OutboxRepository>(), onlineOf(sl));
        // The repository is also the connection's context, so Qt drops the connection when it is
        // destroyed. The slot captures a raw pointer because a shared one would let the connection
        // keep its own receiver alive.
        QObject::connect(connectivity.get(), &ConnectivityService::reconnected, repository.get(),
                         [pulls = repository.get()] { pulls->resumeAfterOffline(); });
        // The repository refers to the database: it holds it as long as it lives.
        return std::shared_ptr<domain::GardenRepository>(repository.get(), [repository, database](auto *) mutable {
            // The order matters: the repository must be gone before the database it refers to.
            // Both are reset by hand because captures have no guaranteed order of destruction, and
            // because a remaining weak pointer would keep the deleter, with its captures, after
            // the last strong pointer has gone.
            repository.reset();
            database.reset();
        });
    });
    // Builds the note repository and its private parts as one NoteStack and hands out a pointer to
    // the repository alone. The locator's other users see just the domain interface.
    services.registerLazySingleton<domain::NoteRepository>([cloud](ServiceLocator &sl) {
        auto database = sl.get<infrastructure::db::LocalDriftDatabase>();
        auto outbox = sl.get<infrastructure::OutboxRepository>();
        auto store = sl.get<infrastructure::KeyValueStore>();
        std::function<bool()> online = onlineOf(sl);
        std::shared_ptr<ConnectivityService> connectivity = sl.get<ConnectivityService>();
        // Takes the user from the cloud session, not from UserCubit as the garden repository does.
        // No session gives an empty id. The data source and the repository share this callback, so
        // they go by the same account.
        auto userId = [cloud] {
            const auto session = cloud->auth().currentSession();
            return session ? session->user.id : QString();
        };
        // The stack lives on the heap, so the parts keep their addresses while the repository
        // refers to them.
        auto stack = std::make_shared<NoteStack>();
        stack->remote = std::make_unique<infrastructure::NoteSupabaseDataSource>(*cloud, *store, online, userId);
        stack->local = std::make_unique<infrastructure::NoteLocalDataSource>(*database);
        stack->photos = std::make_unique<infrastructure::NotePhotoLocalDataSource>(*database);
        stack->queue = std::make_unique<infrastructure::OutboxNoteQueue>(*outbox);
        // Pairs the quick status check with a real probe, so the repository can choose between the
        // last known state and an awaited answer.
        infrastructure::NoteMultisourceRepositoryImpl::Connectivity noteConnectivity{
            online, [connectivity] { return connectivity->probe(); }};
        stack->repository = std::make_unique<infrastructure::NoteMultisourceRepositoryImpl>(
            *stack->remote, *stack->local, *stack->photos, *stack->queue, noteConnectivity, userId);
        domain::NoteRepository *repository = stack->repository.get();
        // The raw pointer belongs to the stack, so the deleter ignores its argument and resets the
        // stack instead. Database, outbox and store are captured because the parts were built on
        // references to them; they are released after the stack, with the deleter itself.
        return std::shared_ptr<domain::NoteRepository>(repository, [stack, database, outbox, store](auto *) mutable {
            stack.reset();
        });
    });
    // A separate object from the `photos` part inside NoteStack, though both work on the same
    // registered database. NoteBloc uses this one to reach photos directly.
    services.registerLazySingleton<infrastructure::NotePhotoLocalDataSource>([](ServiceLocator &sl) {
        auto database = sl.get<infrastructure::db::LocalDriftDatabase>();
        auto photos = std::make_shared<infrastructure::NotePhotoLocalDataSource>(*database);
        return std::shared_ptr<infrastructure::NotePhotoLocalDataSource>(photos.get(),
                                                                         [photos, database](auto *) mutable { photos.reset(); });
    });
    // Registered under its concrete type: GardenPlantGroupCubit and the outbox replayer's `groups`
    // target look it up by that type, so registering it under an interface would hide it from
    // them.
    services.registerLazySingleton<infrastructure::GardenPlantGroupRepositoryImpl>([cloud](ServiceLocator &sl) {
        auto database = sl.get<infrastructure::db::LocalDriftDatabase>();
        auto outbox = sl.get<infrastructure::OutboxRepository>();
        // The DAO is not in the container. The deleter below is what keeps it alive for the
        // repository that refers to it.
        auto dao = std::make_shared<infrastructure::GroupDao>(*database);
        auto repository =
            std::make_shared<infrastructure::GardenPlantGroupRepositoryImpl>(*dao, *cloud, *database, *outbox);
        return std::shared_ptr<infrastructure::GardenPlantGroupRepositoryImpl>(
            repository.get(), [repository, dao, database, outbox](auto *) mutable { repository.reset(); });
    });
    // Unlike the plant groups, these events get no outbox: the repository is built from the DAO
    // and the cloud alone.
    services.registerLazySingleton<domain::GardenPlantEventRepository>([cloud](ServiceLocator &sl) {
        auto database = sl.get<infrastructure::db::LocalDriftDatabase>();
        auto dao = std::make_shared<infrastructure::GardenPlantEventsDao>(*database);
        auto repository = std::make_shared<infrastructure::GardenPlantEventRepositoryImpl>(*dao, *cloud);
        return std::shared_ptr<domain::GardenPlantEventRepository>(
            repository.get(), [repository, dao, database](auto *) mutable { repository.reset(); });
    });
    // The service refers to a DAO created just for it, and that DAO refers to the database. The
    // deleter keeps both until the service is gone.
    services.registerLazySingleton<GardenLayerSyncService>([cloud](ServiceLocator &sl) {
        auto database = sl.get<infrastructure::db::LocalDriftDatabase>();
        auto dao = std::make_shared<infrastructure::GardenLayerDaoLocal>(*database);
        auto service = std::make_shared<GardenLayerSyncService>(*cloud, *dao);
        return std::shared_ptr<GardenLayerSyncService>(service.get(),
                                                       [service, dao, database](auto *) mutable { service.reset(); });
    });
    // The latest area split of every garden opened since the start, for the pages that show it.
    services.registerLazySingleton<hortana::services::GardenAreaCache>(
        [](ServiceLocator &) { return std::make_shared<hortana::services::GardenAreaCache>(); });
}

// Registers the cubits and blocs over the repositories. Their dependencies are mostly raw
// pointers, so a matching shared pointer must stay somewhere: in the deleter, or in a callback
// stored in the object. When adding a raw dependency, add its share to the deleter too.
void registerStateHolders(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud)
{
    services.registerLazySingleton<UserCubit>([](ServiceLocator &sl) {
        UserCubit::Dependencies deps;
        auto users = sl.get<domain::UserRepository>();
        auto auth = sl.get<infrastructure::AuthRepository>();
        deps.users = users.get();
        deps.auth = auth.get();
        // The listener is looked up once, when the cubit is created. If none is registered then,
        // both message callbacks stay unset for that cubit.
        if (auto listener = optional<MessageListener>(sl)) {
            deps.startMessages = [listener](const QString &userId) {
                // Skips the start when the listener already serves this user, so a repeated call
                // with the same id does not restart it. A different id does start it anew.
                if (listener->userId() != userId)
                    listener->start(userId);
            };
            deps.stopMessages = [listener] { listener->stop(); };
        }
        auto cubit = std::make_shared<UserCubit>(std::move(deps));
        return std::shared_ptr<UserCubit>(cubit.get(), [cubit, users, auth](auto *) mutable { cubit.reset(); });
    });
    services.registerLazySingleton<UserCacheCubit>([](ServiceLocator &sl) {
        auto users = sl.get<domain::UserRepository>();
        auto cubit = std::make_shared<UserCacheCubit>(users.get());
        return std::shared_ptr<UserCacheCubit>(cubit.get(), [cubit, users](auto *) mutable { cubit.reset(); });
    });
    // Creating the garden bloc also creates the garden and note repositories and UserCubit if
    // nothing has asked for them yet.
    services.registerLazySingleton<GardenBloc>([](ServiceLocator &sl) {
        auto gardens = sl.get<domain::GardenRepository>();
        auto notes = sl.get<domain::NoteRepository>();
        auto plants = optional<domain::PlantRepository>(sl);
        auto user = sl.get<UserCubit>();
        GardenBloc::Dependencies deps;
        deps.gardens = gardens.get();
        deps.notes = notes.get();
        // Plants are optional, and `get()` on an empty shared pointer gives null, so the bloc
        // receives a null pointer when no plant repository is registered.
        deps.plants = plants.get();
        deps.reminders = remindersOf(sl);
        // This callback owns a share of UserCubit, which is why `user` is missing from the
        // deleter's captures below.
        deps.userId = [user] { return user->state().id; };
        auto bloc = std::make_shared<GardenBloc>(std::move(deps));
        return std::shared_ptr<GardenBloc>(bloc.get(), [bloc, gardens, notes, plants](auto *) mutable {
            // Closes the bloc while the repositories are still held by the captures, and only then
            // releases it.
            bloc->close();
            bloc.reset();
        });
    });
    services.registerLazySingleton<ActiveGardenBlocHolder>([](ServiceLocator &sl) {
        auto holder = std::make_shared<ActiveGardenBlocHolder>();
        // Asking for the holder creates the GardenBloc as well. The holder receives a raw pointer,
        // so it takes no share in the bloc's lifetime here.
        holder->setBloc(sl.get<GardenBloc>().get());
        return holder;
    });
    services.registerLazySingleton<domain::AppIntentRegistry>([](ServiceLocator &sl) {
        auto registry = std::make_shared<domain::AppIntentRegistry>();
        auto holder = sl.get<ActiveGardenBlocHolder>();
        ServiceLocator *locator = &sl;
        std::shared_ptr<AppRouter> router = optional<AppRouter>(sl);
        // Makes one navigation action per route name. The router is looked up once, when the
        // registry is created; if there was none, the action does nothing when run.
        auto push = [router](const QString &name) {
            return [router, name] {
                if (router)
                    router->navigate(name);
            };
        };
        // The intents reach the garden bloc through the holder, so the holder is captured by the
        // deleter below and outlasts the registry.
        registerAppIntents(*registry, holder.get(), [locator] { return catalogueOf(locator); },
                           push(QStringLiteral("ProfileRoute")), push(QStringLiteral("AchievementsRoute")));
        return std::shared_ptr<domain::AppIntentRegistry>(registry.get(),
                                                          [registry, holder](auto *) mutable { registry.reset(); });
    });
    services.registerLazySingleton<AuthBloc>([](ServiceLocator &sl) {
        auto auth = sl.get<infrastructure::AuthRepository>();
        auto user = sl.get<UserCubit>();
        auto database = sl.get<infrastructure::db::LocalDriftDatabase>();
        auto holder = sl.get<ActiveGardenBlocHolder>();
        auto gardens = sl.get<domain::GardenRepository>();
        AuthBloc::Dependencies deps;
        deps.auth = auth.get();
        deps.user = user.get();
        deps.logoutPush = noPushSubscription;
        // Asks the holder at the time of the call, so the auth bloc gets the garden bloc set then
        // and not one remembered from its own creation.
        deps.gardens = [holder] { return holder->bloc(); };
        // The raw repository pointer is covered by `gardens` in the deleter, which keeps the
        // repository until the auth bloc is gone.
        deps.stopGardenSync = [repository = gardens.get()] { return repository->stopSync(); };
        deps.clearUserData = [database] { return clearLocalUserData(database); };
        auto bloc = std::make_shared<AuthBloc>(std::move(deps));
        return std::shared_ptr<AuthBloc>(bloc.get(), [bloc, auth, user, gardens](auto *) mutable { bloc.reset(); });
    });
    services.registerLazySingleton<NoteBloc>([](ServiceLocator &sl) {
        auto notes = sl.get<domain::NoteRepository>();
        auto photos = sl.get<infrastructure::NotePhotoLocalDataSource>();
        auto user = sl.get<UserCubit>();
        NoteBloc::Dependencies deps;
        deps.notes = notes.get();
        deps.photos = photos.get();
        deps.reminders = remindersOf(sl);
        deps.userId = [user] { return user->state().id; };
        deps.isOnline = onlineOf(sl);
        deps.translate = translate;
        // Without a registered upload service `uploadPhoto` stays unset. That is decided once,
        // when the bloc is created.
        if (sl.isRegistered<services::NotePhotoUploadService>()) {
            // A weak pointer, so the note bloc does not keep the upload service alive.
            const std::weak_ptr<services::NotePhotoUploadService> uploads = sl.get<services::NotePhotoUploadService>();
            deps.uploadPhoto = [uploads](QVariantMap meta, QString compressedPath,
                                         QString userId) -> QCoro::Task<std::optional<QString>> {
                // The service is locked before the first wait and the strong pointer then lives in
                // the coroutine frame, so the service cannot vanish during an upload. The lambda's
                // own capture is not touched after that. The parameters are by value for the same
                // reason.
                const auto service = uploads.lock();
                // A service that is already gone gives no result instead of an upload.
                if (!service)
                    co_return std::nullopt;
                co_return co_await service->uploadNotePhoto(std::move(compressedPath),
                                                            services::NotePhotoUploadMeta::fromVariant(meta),
                                                            std::move(userId));
            };
        }
        auto bloc = std::make_shared<NoteBloc>(std::move(deps));
        return std::shared_ptr<NoteBloc>(bloc.get(), [bloc, notes, photos](auto *) mutable { bloc.reset(); });
    });
    services.registerLazySingleton<GardenPlantGroupCubit>([](ServiceLocator &sl) {
        auto groups = sl.get<infrastructure::GardenPlantGroupRepositoryImpl>();
        auto cubit = std::make_shared<GardenPlantGroupCubit>(groups.get());
        return std::shared_ptr<GardenPlantGroupCubit>(cubit.get(), [cubit, groups](auto *) mutable { cubit.reset(); });
    });
    services.registerLazySingleton<GardenPlantEventCubit>([](ServiceLocator &sl) {
        auto events = sl.get<domain::GardenPlantEventRepository>();
        auto cubit = std::make_shared<GardenPlantEventCubit>(events.get());
        return std::shared_ptr<GardenPlantEventCubit>(cubit.get(), [cubit, events](auto *) mutable { cubit.reset(); });
    });
    // Asking for the intents also creates the active bloc holder and, through it, the GardenBloc,
    // so this cubit pulls in much of the state when first created.
    services.registerLazySingleton<OnboardingCubit>([](ServiceLocator &sl) {
        auto preferences = sl.get<UserPreferences>();
        auto user = sl.get<UserCubit>();
        auto users = sl.get<domain::UserRepository>();
        auto intents = sl.get<domain::AppIntentRegistry>();
        // The four pointers go in by position, so their order must follow the fields of
        // Dependencies. The deleter holds a share of each.
        OnboardingCubit::Dependencies deps{preferences.get(), user.get(), users.get(), intents.get()};
        auto cubit = std::make_shared<OnboardingCubit>(deps);
        return std::shared_ptr<OnboardingCubit>(cubit.get(), [cubit, preferences, user, users, intents](auto *) mutable {
            cubit.reset();
        });
    });
    // Registered as a factory and not as a lazy singleton like the others, so the state of one
    // sign-up form is not carried into the next.
    services.registerFactory<SignupformBloc>(
        [cloud](ServiceLocator &) { return std::make_shared<SignupformBloc>(&cloud->auth()); });
    services.registerLazySingleton<AuthHelper>([cloud](ServiceLocator &sl) {
        std::shared_ptr<AppRouter> router = optional<AppRouter>(sl);
        AuthHelper::Navigation navigation;
        navigation.replaceAfterFrame = [router](const QString &route, const QVariantMap &args) {
            if (!router)
                return;
            // A zero timer runs the replacement once control is back in the event loop, not inside
            // the caller's own stack. Router, route and arguments are copied into the lambda
            // because the references passed in may be gone by then.
            QTimer::singleShot(0, router.get(), [router, route, args] { router->replaceWith(route, args); });
        };
        navigation.closePageAbove = [router] {
            // Pops only if the router has a page to pop, so calling this on the bottom page, or
            // without a router, changes nothing.
            if (router && router->canPop())
                router->pop();
        };
        navigation.translate = translate;
        ServiceLocator *locator = &sl;
        // Looks the queue up for each message, because registerNavigation registers it and itself
        // expects the app state to be registered first. A message without a queue is dropped.
        navigation.showMessage = [locator](const QString &text) {
            if (!locator->isRegistered<SnackBarQueue>())
                return;
            SnackBarHelper::showFloatingMessage(*locator->get<SnackBarQueue>(), text);
        };
        return std::make_shared<AuthHelper>(&cloud->auth(), std::move(navigation));
    });
}

} // namespace

void registerAppState(ServiceLocator &services, std::shared_ptr<infrastructure::CloudService> cloud)
{
    // Without a cloud neither repositories nor state holders are registered. registerNavigation
    // tests for GardenBloc and UserCubit, so it leaves out the garden session when they are
    // missing.
    if (!cloud)
        return;
    registerRepositories(services, cloud);
    registerStateHolders(services, cloud);
}

} // namespace hortana::app
