// The app's start: the reset check, the error handler, the five start-up
// tasks, and the process-wide services they leave behind.
#pragma once

#include "app/analytics/analytics_helper.h"
#include "app/config/app_config.h"
#include "app/config/env_file.h"
#include "app/deeplinks/app_links.h"
#include "app/connectivity/connectivity_service.h"
#include "app/di/service_locator.h"
#include "app/errors/global_error_handler.h"
#include "app/i18n/localization.h"
#include "app/router/app_router.h"
#include "application/preferences/user_preferences.h"
#include "infrastructure/cloud/session_store.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

namespace hortana::infrastructure {
class CloudService;
namespace db {
class LocalDriftDatabase;
}
}

namespace hortana::app {

class AppLifecycleHandler;
class DeeplinkService;
class MessageListener;

class AppStartup final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString failedLabel READ failedLabel NOTIFY phaseChanged)

public:
    enum class Phase { starting, ready, failed };
    Q_ENUM(Phase)

    struct Options
    {
        AppConfig config;
        QString dataDir;                 // preferences and "db.sqlite" live here
        QString envFile = QString::fromLatin1(EnvFile::defaultPath);
        QString locale;                  // empty: preference, then the system's language
        QString failTask;                // for tests: this task's label fails
        NetworkStatusSource *networkSource = nullptr; // null: the platform's
        // Where the cloud session is kept; null: the keychain, else an owner-only file.
        std::function<std::unique_ptr<infrastructure::SessionStore>()> sessionStore;
        // With no session store given: the keychain tried first; null: the system's.
        std::function<std::unique_ptr<infrastructure::SessionStore>()> keychain;
    };

    explicit AppStartup(Options options, QObject *parent = nullptr);
    ~AppStartup() override;

    // The labels of the five tasks, in the order they start.
    static const QStringList &taskLabels();

    QCoro::Task<bool> start();

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QString failedLabel() const { return m_failed; }
    [[nodiscard]] const QStringList &log() const { return m_log; }

    [[nodiscard]] Localization &localization() { return m_localization; }
    [[nodiscard]] GlobalErrorHandler &errorHandler() { return m_errors; }
    [[nodiscard]] ServiceLocator &services() { return m_services; }
    [[nodiscard]] application::UserPreferences &preferences() { return *m_preferences; }
    [[nodiscard]] const EnvFile &env() const { return m_env; }
    [[nodiscard]] const QString &dataDir() const { return m_options.dataDir; }
    [[nodiscard]] const AppConfig &config() const { return m_options.config; }
    // The router, the link listener and the link service live for the whole
    // process and survive a restart of the UI.
    [[nodiscard]] AppRouter &router() { return m_router; }
    [[nodiscard]] AppLinks &links() { return m_links; }
    // Whether the cloud client holds a session right now.
    [[nodiscard]] bool hasSession() const;

    static AppStartup *instance();

signals:
    void phaseChanged();

private:
    QCoro::Task<bool> startCloudClient();
    void logLine(const QString &line);
    void registerServices();
    void registerShellServices();
    // After a successful start: links, lifecycle, and the message listener following the session.
    void startShellServices();
    [[nodiscard]] bool forcedFailure(const QString &label) const { return m_options.failTask == label; }

    Options m_options;
    Localization m_localization;
    GlobalErrorHandler m_errors;
    ServiceLocator m_services;
    EnvFile m_env;
    std::shared_ptr<infrastructure::KeyValueStore> m_store;
    std::shared_ptr<application::UserPreferences> m_preferences;
    std::shared_ptr<infrastructure::CloudService> m_cloud;
    // Seen, not owned: the services own the database once it is built.
    std::weak_ptr<infrastructure::db::LocalDriftDatabase> m_database;
    AppRouter m_router;
    AppLinks m_links;
    std::unique_ptr<DeeplinkService> m_deeplinks;
    std::unique_ptr<AppLifecycleHandler> m_lifecycle;
    Phase m_phase = Phase::starting;
    QString m_failed;
    QStringList m_log;
};

} // namespace hortana::app
