// Gardens for the overview's scenes and a fake app behind the overview and its menus: the
// garden bloc's state as a test sets it, the events sent, the failures shown, the user,
// the connection, the sync, the tracking and the messages.
#pragma once

#include "app/connectivity/connectivity_cubit.h"
#include "app/connectivity/network_status_source.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/router/app_router.h"
#include "application/garden/garden_state.h"
#include "domain/garden/garden.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/garden/garden_menus.h"
#include "presentation/gardens/gardens_overview_state.h"
#include "support/ui_harness.h"
#include "ui/garden/garden_ui_fixture.h"

#include <QCoroTimer>
#include <QObject>

namespace hortana::test::gardensui {

// A garden of `id` with plants of the given copies and statuses.
inline domain::Garden garden(qint64 id, const QString &name, QList<std::pair<qint64, domain::PlantStatus>> plants,
                             const std::function<void(domain::Garden::Fields &)> &set = {})
{
    QList<domain::GardenPlant> list;
    // Plant ids follow from the garden id: the counter is raised before use, so garden 3 gets
    // plants 301, 302 and so on. Ids stay distinct between gardens up to 100 plants per garden;
    // garden 1 would reach 201, garden 2's first id, with its 101st.
    qint64 next = id * 100;
    for (const auto &[copies, status] : plants) {
        ++next;
        // The same number serves as the id of the garden plant and of the plant inside it. The
        // fields are taken out again because the garden id and the status are set on them before
        // the final object is built.
        domain::GardenPlant::Fields f =
            gardenui::gardenPlant(next, gardenui::plant(next, u"Pflanze %1"_qs.arg(next), "B"), 2.0, copies).fields();
        f.gardenId = id;
        f.plantStatus = status;
        list.append(domain::GardenPlant(f));
    }
    domain::Garden::Fields f;
    f.id = id;
    f.name = name;
    f.gardenType = domain::GardenType::forestgarden;
    f.size = 400;
    f.gardenPlants = std::move(list);
    // Runs last, so a test can override any of the defaults above, the plant list included. The
    // check is needed because calling an empty std::function throws.
    if (set)
        set(f);
    return domain::Garden(f);
}

// Builds the loaded state from plain gardens; without a second argument no garden is expanded.
inline application::GardenListLoaded listOf(QList<domain::Garden> gardens, QSet<qint64> expanded = {})
{
    application::GardenListLoaded list;
    list.gardens = std::move(gardens);
    list.expandedIds = std::move(expanded);
    return list;
}

// Stands in for the app by handing out backends whose functions read and write the public fields
// here. The fields are read at call time, so a test can change them after installing and the next
// call sees the new value. The backends hold this object's address: call uninstall() before it is
// destroyed. Its unique_ptr and its own destructor rule out copying and moving, so that address
// stays valid for its lifetime.
class FakeGardens final
{
public:
    // The notifier has no parent and is owned here; deleting it also ends the connections made
    // through onState.
    FakeGardens() : notifier(new QObject) {}
    ~FakeGardens() { delete notifier; }

    application::GardenState state{application::GardenInitial{}};
    QList<application::GardenEvent> sent;
    QString topRoute = QStringLiteral("GardenRoutes");
    QStringList failures;
    // The action that came with the latest failure, kept so a test can run it; a further failure
    // replaces it, and it may be empty.
    std::function<void()> retry;
    bool userReady = true;
    std::optional<QString> mainGardenId;
    QHash<qint64, QString> covers;

    // Menus.
    std::optional<domain::CustomUser> user = domain::CustomUser{};
    bool syncFails = false;
    QStringList tracked;
    QStringList messages;
    QList<domain::Garden> shared;
    QList<domain::Garden> presets;

    // Use this instead of writing to the field when listeners should hear of the change; a plain
    // assignment to state notifies nobody.
    void setState(application::GardenState next)
    {
        state = std::move(next);
        // The object name serves as the change signal. Qt emits it only when the name differs, so
        // a character is added each time and even an equal state is announced. The state is stored
        // first because listeners read it back through the backend.
        notifier->setObjectName(notifier->objectName() + u'+');
    }

    [[nodiscard]] presentation::GardensOverviewState::Backend overview()
    {
        presentation::GardensOverviewState::Backend b;
        b.garden.state = [this] { return state; };
        b.garden.send = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        // The context bounds the connection: when it is destroyed, the callback goes with it. The
        // returned connection lets the caller end it sooner.
        b.garden.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(notifier, &QObject::objectNameChanged, context, std::move(changed));
        };
        b.topRouteName = [this] { return topRoute; };
        b.showFailure = [this](const QString &key, std::function<void()> action) {
            failures.append(key);
            retry = std::move(action);
        };
        b.userReady = [this] { return userReady; };
        b.mainGardenId = [this] { return mainGardenId; };
        // An id without an entry gives no preference, which differs from an entry holding an empty
        // string.
        b.coverPreference = [this](qint64 id) -> std::optional<QString> {
            return covers.contains(id) ? std::optional<QString>(covers.value(id)) : std::nullopt;
        };
        // The garden's size stands in for the area: 400 for the default garden, 0 when no size is
        // set.
        b.referenceArea = [](const domain::Garden &garden) { return double(garden.fields().size.value_or(0)); };
        b.text = [](const QString &key) { return app::translated(key); };
        return b;
    }
    [[nodiscard]] presentation::GardenMenus::Backend menus()
    {
        presentation::GardenMenus::Backend b;
        b.user = [this] { return user; };
        // The short sleep makes the call suspend, so callers meet a sync still in progress. The
        // failure flag is read after the sleep. The capture lives in the function object, not in
        // the coroutine, so that object has to outlive the wait.
        b.manualSync = [this]() -> QCoro::Task<bool> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            co_return !syncFails;
        };
        b.track = [this](const QString &name) { tracked.append(name); };
        b.share = [this](domain::Garden garden) -> QCoro::Task<void> {
            shared.append(std::move(garden));
            co_return;
        };
        b.message = [this](const QString &key, const QString &) { messages.append(key); };
        // Goes into the same list as the overview's events, so count() covers both sources.
        b.sendGarden = [this](application::GardenEvent event) { sent.append(std::move(event)); };
        b.applyGardenSettings = [this](const domain::Garden &garden) { presets.append(garden); };
        b.showPlanningAgain = []() -> QCoro::Task<void> { co_return; };
        return b;
    }
    void install()
    {
        presentation::GardensOverviewState::install(overview());
        presentation::GardenMenus::install(menus());
    }
    // The fake, `router` for navigation and future mode without the app's start-up.
    void installScene(app::AppRouter *router)
    {
        install();
        presentation::ConnectivityGuard::install(connectivity);
        // The network source starts with an empty list, which means offline, so the scene has to
        // be switched online explicitly.
        setOnline(true);
        presentation::NavigationDestinations::useRouter(router);
        presentation::FutureModeProvider::install(
            [](QObject *context, std::function<void()> action) {
                // Queued, so the action runs from the event loop after this call has returned, and
                // is dropped if the context is destroyed first.
                QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
            },
            [](const QString &, const nlohmann::ordered_json &) {});
    }
    // Switches the connection and waits until the connectivity state follows.
    void setOnline(bool online)
    {
        // Being offline is expressed as an empty list of connections; one ethernet entry is enough
        // to be online.
        network->set(online ? QList{app::ConnectivityResult::ethernet} : QList<app::ConnectivityResult>{});
        UiHarness::waitFor([&] { return connectivity->isOffline() != online; }, 2000);
    }
    // Static, so a teardown can call it without a fake at hand. It has to run while the installed
    // fake still exists, because the backends point into it.
    static void uninstall()
    {
        presentation::ConnectivityGuard::install(nullptr);
        presentation::GardensOverviewState::install(std::nullopt);
        presentation::GardenMenus::install(std::nullopt);
        presentation::NavigationDestinations::useRouter(nullptr);
        presentation::FutureModeProvider::install({}, {});
    }

    // Counts the sent events of type E since the list was last emptied. E must be one of the event
    // variant's alternatives, otherwise this does not compile.
    template <class E>
    [[nodiscard]] int count() const
    {
        return int(std::count_if(sent.cbegin(), sent.cend(), [](const auto &e) { return std::holds_alternative<E>(e); }));
    }

private:
    QObject *notifier;
    // Declared before the cubit, which takes a raw pointer to it: members are built in this order
    // and destroyed in reverse, so the source exists first and goes last.
    std::unique_ptr<app::ManualNetworkStatusSource> network =
        std::make_unique<app::ManualNetworkStatusSource>(QList<app::ConnectivityResult>{});
    std::shared_ptr<app::ConnectivityCubit> connectivity = std::make_shared<app::ConnectivityCubit>(network.get());
};

} // namespace hortana::test::gardensui
