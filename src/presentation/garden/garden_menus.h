// What the overview menu and the garden menu do beyond opening pages: the user's record
// and role, the manual sync with its messages, sharing, the
// garden events, the search preset, the planning guide and tracking.
#pragma once

#include "application/garden/garden_state.h"
#include "domain/garden/garden.h"
#include "domain/user/custom_user.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GardenHandle;

class GardenMenus final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Backend
    {
        // The signed-in user's record; none while it loads.
        std::function<std::optional<domain::CustomUser>()> user;
        // The full garden sync again; throws or gives false when it failed.
        std::function<QCoro::Task<bool>()> manualSync;
        std::function<void(const QString &eventName)> track;
        std::function<QCoro::Task<void>(domain::Garden garden)> share;
        // A floating message of a translation key: "error" or "primary".
        std::function<void(const QString &textKey, const QString &tone)> message;
        std::function<void(application::GardenEvent event)> sendGarden;
        std::function<void(const domain::Garden &garden)> applyGardenSettings;
        std::function<QCoro::Task<void>()> showPlanningAgain;
    };

    static GardenMenus *create(QQmlEngine *, QJSEngine *) { return new GardenMenus(); }
    // A test scene's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    Q_INVOKABLE bool userReady() const;
    // The user's role is exactly "admin".
    Q_INVOKABLE bool isAdmin() const;
    Q_INVOKABLE void track(const QString &eventName) const;
    // "tSYNC_STARTED", then "tSYNC_DONE" or "tSYNC_FAILED" once the sync has ended.
    Q_INVOKABLE void syncNow();
    // Tracks the start and shares the garden; `shareEnded` follows.
    Q_INVOKABLE void shareGarden(hortana::presentation::GardenHandle *garden);
    Q_INVOKABLE void editGarden(hortana::presentation::GardenHandle *edited) const;
    // Sends the removal and tracks it; the caller then shows the overview alone.
    Q_INVOKABLE void removeGarden(qint64 gardenId) const;
    // Presets the plant search filter from the garden's site.
    Q_INVOKABLE void presetSearch(hortana::presentation::GardenHandle *garden) const;
    // The garden's route form ({"id", "name", "gardenType"}).
    Q_INVOKABLE static QVariantMap routeMap(hortana::presentation::GardenHandle *garden);
    // Clears the planning guide's hidden mark; `planningShownAgain` follows.
    Q_INVOKABLE void showPlanningAgain();

signals:
    void syncEnded(bool ok);
    void shareEnded();
    void planningShownAgain();

private:
    GardenMenus();
    [[nodiscard]] Backend backend() const;

    friend QCoro::Task<> runSync(QPointer<GardenMenus> self, Backend backend);
};

} // namespace hortana::presentation
