// The admin board's debug actions: the cache size, the onboarding test, the jump into any
// user's garden, the garden state dump, the push-id registration, the tour reset and the
// preferences dump.
#pragma once

#include "presentation/core/app_state_access.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class OneSignalRegistrar;
}

namespace hortana::application {
class OnboardingCubit;
class UserCubit;
class UserPreferences;
}

namespace hortana::domain {
class UserRepository;
}

namespace hortana::presentation {

struct AdminBoardSources
{
    std::function<QString()> temporaryFolder;
    std::shared_ptr<application::UserPreferences> preferences;
    GardenBlocAccess gardens;
    // The onboarding test's: whose row it clears, where, and the state holders it restarts.
    std::function<QString()> sessionUserId;
    std::shared_ptr<domain::UserRepository> users;
    std::shared_ptr<application::UserCubit> user;
    std::shared_ptr<application::OnboardingCubit> onboarding;
    std::shared_ptr<app::OneSignalRegistrar> pushIds;

    // The installed sources, else the app's.
    [[nodiscard]] static AdminBoardSources current();
    static void install(std::optional<AdminBoardSources> sources);
};

class AdminBoardTools : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AdminBoardTools(QObject *parent = nullptr);

    // Answers with notice("Cache size: … MB").
    Q_INVOKABLE void showCacheSize();
    // Clears the onboarding on the user's row and on the device, re-reads the user and starts
    // the guided tour in test mode; a failed write stops it, goes to the global error handler
    // and is told with notice().
    Q_INVOKABLE void testOnboarding();
    // Makes the garden bloc follow every user's gardens with `gardenId` the one asked for.
    Q_INVOKABLE void watchAnyGarden(qint64 gardenId);
    // The garden bloc's state in text form.
    Q_INVOKABLE QString gardenStateText() const;
    // Stores this device's push-subscription id on `userId`'s record and tells with notice()
    // how that ended.
    Q_INVOKABLE void registerPushId(const QString &userId);
    // "has_seen_tour" becomes false, so the first-time tour shows again.
    Q_INVOKABLE void resetTour();
    Q_INVOKABLE QString preferencesTitle() const;
    // Every stored preference, one line each; a note when the preferences are not open.
    Q_INVOKABLE QString preferencesDump() const;

signals:
    void notice(const QString &text);
};

} // namespace hortana::presentation
