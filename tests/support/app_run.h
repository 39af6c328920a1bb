// One run of the started app in a test: its start-up and its window, closed
// in the reverse order, and waits for the route on top.
#pragma once

#include "app/connectivity/network_status_source.h"
#include "app/deeplinks/app_links.h"
#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "support/cloud_env.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "support/await_task.h"
#include "support/ui_harness.h"
#include "support/unanswered_keychain.h"

#include <QCoroTask>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace hortana::test {

struct AppRun
{
    // A network the test sets by hand (up unless it says otherwise); outlives the start-up.
    std::unique_ptr<app::ManualNetworkStatusSource> network;
    std::unique_ptr<app::AppStartup> startup;
    std::unique_ptr<UiHarness> ui;

    ~AppRun()
    {
        ui.reset();
        startup.reset();
    }
    // English, the cloud of `env` and its stand-in's blog, the data under `dataDir`.
    [[nodiscard]] static app::AppStartup::Options optionsFor(const CloudEnv &env, const QString &dataDir)
    {
        app::AppStartup::Options options;
        options.dataDir = dataDir;
        options.locale = QStringLiteral("en");
        options.config.cloudUrl = env.url;
        options.config.cloudAnonKey = env.anonKey;
        if (!env.blogUrl.isEmpty())
            options.config.blogUrl = env.blogUrl;
        return options;
    }
    // The app started in English on the cloud of `env`, with its data under `dataDir`, as the
    // program starts: its window loads while the start-up tasks run, and returns once they
    // have. The session is kept where the test says, else as on a desktop where no keychain
    // answers: in the file of the data folder. A launch link when the test gives one.
    [[nodiscard]] static std::unique_ptr<AppRun> start(const CloudEnv &env, const QString &dataDir,
                                                       std::function<std::unique_ptr<infrastructure::SessionStore>()> sessionStore = {},
                                                       std::optional<QUrl> launchLink = std::nullopt)
    {
        auto run = std::make_unique<AppRun>();
        app::AppStartup::Options options = optionsFor(env, dataDir);
        options.sessionStore = std::move(sessionStore);
        options.keychain = [] { return std::make_unique<UnansweredKeychain>(); };
        run->startup = std::make_unique<app::AppStartup>(options);
        run->startup->links().setLaunchLink(std::move(launchLink));
        QCoro::Task<bool> started = run->startup->start();
        run->ui = std::make_unique<UiHarness>();
        EXPECT_TRUE(run->ui->loadApp()) << run->ui->errors().join(u'\n').toStdString();
        EXPECT_TRUE(QCoro::waitFor(std::move(started)));
        return run;
    }

    // The app started in English on the cloud of `env` with the network set by hand, signed
    // in as `email` before its window loads, so it opens on the signed-in routes.
    [[nodiscard]] static std::unique_ptr<AppRun> startSignedIn(const CloudEnv &env, const QString &dataDir,
                                                               const QString &email, const QString &password)
    {
        auto run = std::make_unique<AppRun>();
        run->network = std::make_unique<app::ManualNetworkStatusSource>();
        app::AppStartup::Options options = optionsFor(env, dataDir);
        options.networkSource = run->network.get();
        options.sessionStore = [] { return std::make_unique<infrastructure::MemorySessionStore>(); };
        run->startup = std::make_unique<app::AppStartup>(options);
        EXPECT_TRUE(QCoro::waitFor(run->startup->start()));
        const auto cloud = run->startup->services().get<infrastructure::CloudService>();
        (void)awaitTask(cloud->auth().signInWithPassword(email, password));
        run->ui = std::make_unique<UiHarness>();
        EXPECT_TRUE(run->ui->loadApp()) << run->ui->errors().join(u'\n').toStdString();
        return run;
    }

    [[nodiscard]] QString top() const { return startup->router().topRouteName(); }
    [[nodiscard]] bool reaches(const QString &route, int timeoutMs = 60000) const
    {
        return UiHarness::waitFor([&] { return top() == route; }, timeoutMs);
    }
    // The garden of that name once the garden list has loaded it (and `also` holds for it).
    [[nodiscard]] std::optional<domain::Garden> loadedGarden(const QString &name,
                                                             std::function<bool(const domain::Garden &)> also = {},
                                                             int timeoutMs = 20000) const
    {
        const auto gardens = startup->services().get<application::GardenBloc>();
        std::optional<domain::Garden> found;
        (void)UiHarness::waitFor([&] {
            if (const auto *list = std::get_if<application::GardenListLoaded>(&gardens->state())) {
                for (const auto &garden : list->gardens)
                    if (garden.name() == name && (!also || also(garden)))
                        found = garden;
            }
            return found.has_value();
        }, timeoutMs);
        return found;
    }
    // Waits until no page slides in or out: a click during a transition lands beside its target.
    // The bounds are wide: a loaded machine running the whole suite draws slowly, and a
    // condition met returns at once.
    [[nodiscard]] bool settled(int timeoutMs = 30000) const
    {
        return UiHarness::waitFor([&] {
            QQuickItem *stack = ui->item(QStringLiteral("routerStack"));
            return stack && !stack->property("busy").toBool();
        }, timeoutMs);
    }
};

} // namespace hortana::test
