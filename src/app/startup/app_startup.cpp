// The app's start.
#include "app/startup/app_startup.h"

#include "app/analytics/analytics_log_sink.h"
#include "app/deeplinks/deeplink_service.h"
#include "app/lifecycle/app_lifecycle_handler.h"
#include "app/messages/badge_aggregator.h"
#include "app/messages/message_listener.h"
#include "app/messages/unread_messages.h"
#include "app/notifications/dbus_notification_sink.h"
#include "app/notifications/notification_service.h"
#include "app/notifications/one_signal_registrar.h"
#include "app/startup/search_community_rewards_wiring.h"
#include "app/startup/app_state_wiring.h"
#include "app/startup/database_reset.h"
#include "app/startup/navigation_wiring.h"
#include "app/startup/outbox_wiring.h"
#include "app/startup/photo_wiring.h"
#include "services/add_plants/speech_recognizer.h"
#include "services/export/file_export_helper.h"
#include "services/export/map_snapshot_service.h"
#include "app/startup/plant_catalogue_wiring.h"
#include "app/startup/plant_cloud_wiring.h"
#include "app/startup/rewards_wiring.h"
#include "app/startup/startup_sequence.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/file_session_store.h"
#include "infrastructure/cloud/keychain_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/i18n/language_service.h"
#include "services/sharing/share_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QSysInfo>

namespace hortana::app {

namespace {
QPointer<AppStartup> g_startup;

QCoro::Task<bool> done(bool ok)
{
    co_return ok;
}

// A free coroutine, so its arguments live in its own frame while it waits.
QCoro::Task<bool> sendAnalytics(std::shared_ptr<infrastructure::CloudService> cloud, nlohmann::ordered_json events)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["p_events"] = std::move(events);
    co_await cloud->rpc(u"insert_user_events"_qs, std::move(params));
    co_return true;
}
} // namespace

AppStartup::AppStartup(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_store(std::make_shared<infrastructure::KeyValueStore>(QDir(m_options.dataDir).filePath(u"preferences.json"_qs)))
    , m_preferences(std::make_shared<application::UserPreferences>())
    , m_router(AuthGuard([this] { return hasSession(); }))
{
    g_startup = this;
    // The first route.
    m_router.replaceAll({routes::splash()});
    Localization::setInstance(&m_localization);
    GlobalErrorHandler::setInstance(&m_errors);
}

AppStartup::~AppStartup()
{
    domain::setLogSink({});
    m_lifecycle.reset();
    m_deeplinks.reset();
    // What is still waiting for the cloud ends now, while its owners exist.
    if (m_cloud)
        m_cloud->shutDown();
    // So does what waits for the database (and what those callers went on to
    // queue there): the event loop that would resume them has ended.
    if (const auto database = m_database.lock())
        (void)database->executor().resumeWaitingCallers(QDeadlineTimer(3000));
    // Services hold the cloud client; they go before it.
    m_services.reset();
}

bool AppStartup::hasSession() const
{
    return m_cloud && m_cloud->auth().currentSession().has_value();
}

AppStartup *AppStartup::instance()
{
    return g_startup.data();
}

const QStringList &AppStartup::taskLabels()
{
    static const QStringList labels{u"localisation"_qs, u"preferences"_qs, u"cloud client"_qs,
                                    u"environment"_qs, u"services"_qs};
    return labels;
}

void AppStartup::logLine(const QString &line)
{
    m_log << line;
    // A task's start and success are info lines, in the terminal only when asked for
    // (QT_LOGGING_RULES="hortana.app.info=true"); a failed task always shows.
    if (line.startsWith(u"✗"))
        domain::logger.warning(line);
    else
        domain::logger.info(line);
}

QCoro::Task<bool> AppStartup::start()
{
    QPointer<AppStartup> self(this);
    QDir().mkpath(m_options.dataDir);
    // The reset reads one preference and deletes a file: it is done before
    // anything can open the database, so the two can never overlap.
    m_preferences->initialize(m_store);
    resetDriftDbIfNeeded(*m_preferences, m_options.dataDir);

    const QStringList &labels = taskLabels();
    QList<StartupTask> tasks{
        {labels[0],
         [this] {
             QString locale = m_options.locale;
             if (locale.isEmpty())
                 locale = m_preferences->getPreferredLanguage().value_or(
                     Translations::startLocaleFor(QLocale::system().name()));
             infrastructure::LanguageService::initFromLocale(QLocale::system().name());
             const bool ok = !forcedFailure(taskLabels()[0]) && m_localization.setLocale(locale);
             // The language the user chose wins over the system's.
             if (ok && m_preferences->getPreferredLanguage())
                 infrastructure::LanguageService::updateLangCode(m_localization.locale());
             return done(ok);
         }},
        {labels[1], [this] { return done(!forcedFailure(taskLabels()[1]) && m_preferences->isInitialized()); }},
        {labels[2], [this] { return startCloudClient(); }},
        {labels[3], [this] { return done(!forcedFailure(taskLabels()[3]) && m_env.load(m_options.envFile)); }, true},
        {labels[4],
         [this] {
             if (forcedFailure(taskLabels()[4]))
                 return done(false);
             registerServices();
             return done(true);
         }},
    };
    StartupSequence sequence([this](const QString &line) { logLine(line); });
    const bool ok = co_await sequence.run(std::move(tasks));
    if (!self)
        co_return false;
    if (!ok) {
        m_failed = sequence.failedLabels().join(u", "_qs);
        m_phase = Phase::failed;
        emit phaseChanged();
        co_return false;
    }
    m_services.registerSingleton<GlobalErrorHandler>(
        std::shared_ptr<GlobalErrorHandler>(&m_errors, [](GlobalErrorHandler *) {}));
    installAnalyticsLogSink(m_services.get<AnalyticsHelper>().get());
    startShellServices();
    startOutboxReplayer(m_services);
    m_phase = Phase::ready;
    emit phaseChanged();
    co_return true;
}

QCoro::Task<bool> AppStartup::startCloudClient()
{
    if (forcedFailure(taskLabels()[2]))
        co_return false;
    // No cloud configured is allowed (the app works offline); a malformed one is not.
    if (m_options.config.cloudUrl.isEmpty())
        co_return true;
    const QUrl url(m_options.config.cloudUrl);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        co_return false;
    std::unique_ptr<infrastructure::SessionStore> store;
    if (m_options.sessionStore) {
        store = m_options.sessionStore();
    } else {
        std::unique_ptr<infrastructure::SessionStore> keychain = m_options.keychain
            ? m_options.keychain()
            : std::make_unique<infrastructure::KeychainSessionStore>();
        store = std::make_unique<infrastructure::FallbackSessionStore>(
            std::move(keychain),
            std::make_unique<infrastructure::FileSessionStore>(QDir(m_options.dataDir).filePath(u"session/session.json"_qs)));
    }
    auto cloud = std::make_shared<infrastructure::SupabaseCloudService>(
        infrastructure::CloudConfig{url, m_options.config.cloudAnonKey}, std::move(store));
    // Known at once, so the container can register it while the session loads.
    m_cloud = cloud;
    co_await cloud->initialize();
    co_return true;
}

void AppStartup::registerServices()
{
    if (m_cloud)
        m_services.registerSingleton<infrastructure::CloudService>(m_cloud);
    registerShellServices();
    m_services.registerSingleton<application::UserPreferences>(m_preferences);
    m_services.registerSingleton<infrastructure::KeyValueStore>(m_store);
    // Built on first use; the file itself opens with its first query.
    m_services.registerLazySingleton<infrastructure::db::LocalDriftDatabase>([this](ServiceLocator &) {
        auto database =
            std::make_shared<infrastructure::db::LocalDriftDatabase>(infrastructure::db::openConnection(m_options.dataDir));
        m_database = database;
        return database;
    });
    m_services.registerLazySingleton<NetworkStatusSource>([this](ServiceLocator &) {
        if (m_options.networkSource)
            return std::shared_ptr<NetworkStatusSource>(m_options.networkSource, [](NetworkStatusSource *) {});
        return std::shared_ptr<NetworkStatusSource>(std::make_shared<PlatformNetworkStatusSource>());
    });
    m_services.registerLazySingleton<ConnectivityCubit>([](ServiceLocator &sl) {
        return std::make_shared<ConnectivityCubit>(sl.get<NetworkStatusSource>().get());
    });
    m_services.registerLazySingleton<ConnectivityService>([this](ServiceLocator &sl) {
        return std::make_shared<ConnectivityService>(sl.get<ConnectivityCubit>().get(),
                                                     QUrl(m_options.config.cloudUrl), m_options.config.cloudAnonKey);
    });
    registerOutbox(m_services, m_cloud);
    registerHighscores(m_services, m_cloud);
    registerPlantCatalogue(m_services, m_cloud);
    registerPlantCloudServices(m_services, m_cloud);
    registerAppState(m_services, m_cloud);
    registerSearchCommunityRewardsState(m_services, m_cloud);
    registerPhotoServices(m_services, m_cloud, m_options.dataDir);
    // The PDF report's pictures live with its exports in the app's documents folder.
    services::MapSnapshotService::instance().setRoot(
        QDir(services::FileExportHelper::getExportFolder(services::FileExportHelper::appDocumentsFolder()))
            .filePath(u"snapshots"_qs));
    // Linux has no share sheet: shares go to the app's own share dialog.
    m_services.registerLazySingleton<services::DesktopShareService>(
        [](ServiceLocator &) { return std::make_shared<services::DesktopShareService>(); });
    m_services.registerLazySingleton<services::ShareService>(
        [](ServiceLocator &sl) { return std::shared_ptr<services::ShareService>(sl.get<services::DesktopShareService>()); });
    // The desktop has no on-device speech-to-text: dictation says it cannot listen here.
    m_services.registerLazySingleton<services::SpeechRecognizer>(
        [](ServiceLocator &) { return std::make_shared<services::UnavailableSpeechRecognizer>(); });
    registerRewardPurchases(m_services, m_cloud, m_options.config.shopUrl);
    registerNavigation(m_services, m_cloud, m_options.config);
    m_services.registerLazySingleton<AnalyticsHelper>([this](ServiceLocator &) {
        // Without a cloud the events stay queued (up to the cap) for a later run.
        AnalyticsHelper::Sender sender;
        if (auto cloud = m_cloud) {
            sender = [cloud](nlohmann::ordered_json events) { return sendAnalytics(cloud, std::move(events)); };
        }
        return std::make_shared<AnalyticsHelper>(m_store, std::move(sender), AnalyticsHelper::UserIdProvider{},
                                                 QSysInfo::prettyProductName(),
                                                 QCoreApplication::applicationVersion());
    });
}

namespace {
QCoro::Task<> refreshSessionOf(std::shared_ptr<infrastructure::CloudService> cloud)
{
    if (!cloud->auth().currentSession())
        co_return;
    try {
        co_await cloud->auth().refreshSession();
    } catch (const std::exception &e) {
        domain::logger.error(u"Session refresh failed"_qs, QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> addUsageMinutes(std::shared_ptr<infrastructure::CloudService> cloud, QString userId, int minutes)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["user_id"] = userId.toStdString();
    params["minutes"] = minutes;
    co_await cloud->rpc(u"increment_usage_time"_qs, std::move(params));
}

// This desktop offers no app-icon badge.
class NoAppIconBadge final : public AppIconBadge
{
public:
    [[nodiscard]] bool supported() const override { return false; }
    void setCount(int) override {}
};
} // namespace

void AppStartup::registerShellServices()
{
    m_services.registerSingleton<AppRouter>(std::shared_ptr<AppRouter>(&m_router, [](AppRouter *) {}));
    m_services.registerLazySingleton<NotificationService>([](ServiceLocator &) {
        std::shared_ptr<NotificationSink> sink;
        if (DBusNotificationSink::available())
            sink = std::make_shared<DBusNotificationSink>();
        else
            sink = std::make_shared<MemoryNotificationSink>();
        return std::make_shared<NotificationService>(std::move(sink));
    });
    m_services.registerLazySingleton<BadgeAggregator>([this](ServiceLocator &) {
        BadgeAggregator::Counts counts;
        if (auto cloud = m_cloud)
            counts.messages = [cloud] { return unreadMessages(cloud); };
        return std::make_shared<BadgeAggregator>(std::make_shared<NoAppIconBadge>(), std::move(counts));
    });
    m_services.registerLazySingleton<MessageListener>([this](ServiceLocator &sl) {
        MessageListener::ChannelFactory channels;
        if (auto cloud = m_cloud)
            channels = [cloud](const QString &name) { return cloud->channel(name); };
        const auto badge = sl.get<BadgeAggregator>();
        return std::make_shared<MessageListener>(std::move(channels), [badge] { badge->refreshBadge(); });
    });
    // No push subscription exists on this desktop: the registrar has no id to store.
    m_services.registerLazySingleton<OneSignalRegistrar>(
        [this](ServiceLocator &) { return std::make_shared<OneSignalRegistrar>(m_cloud); });
}

void AppStartup::startShellServices()
{
    m_deeplinks = std::make_unique<DeeplinkService>(&m_links, &m_router);
    AppLifecycleHandler::Hooks hooks;
    const auto listener = m_services.get<MessageListener>();
    hooks.reconnectMessages = [listener] { listener->reconnect(); };
    const auto analytics = m_services.get<AnalyticsHelper>();
    hooks.flushAnalytics = [analytics] { return analytics->flush(); };
    if (auto cloud = m_cloud) {
        hooks.refreshSession = [cloud] { return refreshSessionOf(cloud); };
        hooks.userId = [cloud] {
            const auto session = cloud->auth().currentSession();
            return session ? session->user.id : QString();
        };
        hooks.addUsageMinutes = [cloud](QString userId, int minutes) { return addUsageMinutes(cloud, userId, minutes); };
        // The message channel follows the signed-in user. The listener holds
        // the cloud, and the cloud's auth holds this connection: a shared
        // pointer here would keep both alive for ever. The listener is the
        // connection's context, so it exists whenever the slot runs.
        const auto follow = [listener = listener.get()](const std::optional<infrastructure::CloudSession> &session) {
            const QString userId = session ? session->user.id : QString();
            if (userId.isEmpty())
                listener->stop();
            else if (listener->userId() != userId)
                listener->start(userId);
        };
        QObject::connect(&cloud->auth(), &infrastructure::CloudAuth::stateChanged, listener.get(),
                         [follow](const infrastructure::AuthState &state) { follow(state.session); });
        follow(cloud->auth().currentSession());
    }
    // The usage timer belongs to the usage-time service, which this build does not have yet.
    m_lifecycle = std::make_unique<AppLifecycleHandler>(nullptr, std::move(hooks));
    m_lifecycle->followApplicationState();
    const auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    m_lifecycle->startUp(gui ? AppLifecycleHandler::fromApplicationState(gui->applicationState())
                             : AppLifecycleHandler::State::unknown);
}

} // namespace hortana::app
