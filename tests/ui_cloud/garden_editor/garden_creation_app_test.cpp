// Creating gardens in the started app on the local cloud, as a user does it: the gardens
// page's new-garden button, the quick create dialog, and its way into the creation wizard;
// each new garden is celebrated, opens on its own page and is listed among the gardens.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/app_run.h"
#include "support/ui_harness.h"

#include "app/connectivity/network_status_source.h"
#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QQuickItem>
#include <QTemporaryDir>

namespace app = hortana::app;
namespace application = hortana::application;
using hortana::test::UiHarness;

namespace {

class GardenCreationAppTest : public hortana::test::CloudClientTest
{
protected:
    // The item named `name` anywhere in the window, popups included.
    QQuickItem *find(UiHarness &ui, const QString &name) const
    {
        QQuickItem *root = ui.window()->contentItem();
        while (root->parentItem())
            root = root->parentItem();
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == name && item->isVisible())
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }
    bool waitFor(UiHarness &ui, const QString &name, int timeoutMs = 15000)
    {
        return UiHarness::waitFor([&] { return find(ui, name) != nullptr; }, timeoutMs);
    }
    // The garden the bloc lists under `name`, once it is there.
    std::optional<qint64> listedGarden(application::GardenBloc &bloc, const QString &name)
    {
        std::optional<qint64> id;
        UiHarness::waitFor(
            [&] {
                if (const auto *list = std::get_if<application::GardenListLoaded>(&bloc.state())) {
                    for (const auto &garden : list->gardens)
                        if (garden.name() == name)
                            id = garden.id();
                }
                return id.has_value();
            },
            15000);
        return id;
    }
};

} // namespace

TEST_F(GardenCreationAppTest, AGardenMadeByQuickCreateAndOneByTheWizardAreCelebratedOpenedAndListed)
{
    const auto seeder = client();
    // Past the onboarding: its profile page would come over the gardens page at
    // a moment of its own.
    const hortana::test::TestUser user = signedInUser(*seeder, u"garden-creation"_qs, Json::object());
    QTemporaryDir dir;
    const auto run = hortana::test::AppRun::startSignedIn(env(), dir.path(), user.email, user.password);
    app::AppStartup &startup = *run->startup;
    UiHarness &ui = *run->ui;
    app::AppRouter &router = startup.router();
    const auto gardens = startup.services().get<application::GardenBloc>();
    // The overview offers a new garden in its empty view until there is one, then in its footer.
    // The button is clicked once the page has come to rest: during the router's
    // transition it is still on its way.
    const auto openGardensPage = [&](const QString &addButton) {
        router.replaceAll({{u"GardenRoutes"_qs, {}}});
        return waitFor(ui, addButton)
               && UiHarness::waitFor([&] { return !find(ui, u"routerStack"_qs)->property("busy").toBool(); });
    };
    // The page's first load may build its add button anew: a click that found the
    // old one gone is tried again on the new one.
    const auto openGardensPageAndAdd = [&](const QString &addButton) {
        return openGardensPage(addButton) && UiHarness::waitFor([&] {
                   QQuickItem *add = find(ui, addButton);
                   return add && ui.click(add);
               });
    };
    // The celebration of the garden just made, and its page behind it.
    const auto celebrateAndOpen = [&](const QString &shot) -> qint64 {
        if (!waitFor(ui, u"celebrationContinue"_qs))
            return 0;
        ui.screenshot(shot);
        if (!ui.click(find(ui, u"celebrationContinue"_qs)))
            return 0;
        if (!UiHarness::waitFor([&] { return router.topRouteName() == u"GardenDetailRoute"; }, 20000))
            return 0;
        return router.stack().last().args.value(u"gardenId"_qs).toLongLong();
    };

    // The start-up's own first page comes first, or it would replace the gardens page.
    ASSERT_TRUE(run->reaches(u"HomeRoute"_qs)) << run->top().toStdString();
    ASSERT_TRUE(openGardensPageAndAdd(u"emptyAddGarden"_qs));
    ASSERT_TRUE(waitFor(ui, u"quickCreateName"_qs));
    ASSERT_TRUE(ui.type(find(ui, u"quickCreateName"_qs), u"Obstwiese"_qs));
    ASSERT_TRUE(ui.click(find(ui, u"quickCreateCreate"_qs)));
    const qint64 quick = celebrateAndOpen(u"app_quick_create_celebration"_qs);
    ASSERT_GT(quick, 0);
    EXPECT_EQ(listedGarden(*gardens, u"Obstwiese"_qs), quick);
    ui.settlePopups();
    UiHarness::waitFor([&] { return !find(ui, u"routerStack"_qs)->property("busy").toBool(); });
    ui.screenshot(u"app_quick_create_garden_page"_qs);

    ASSERT_TRUE(openGardensPageAndAdd(u"footerAddGarden"_qs));
    ASSERT_TRUE(waitFor(ui, u"quickCreateAssistant"_qs));
    ASSERT_TRUE(ui.click(find(ui, u"quickCreateAssistant"_qs)));
    ASSERT_TRUE(waitFor(ui, u"wizardName"_qs));
    ASSERT_TRUE(ui.type(find(ui, u"wizardName"_qs), u"Waldgarten"_qs));
    ASSERT_TRUE(ui.click(find(ui, u"wizardSkip"_qs)));
    ASSERT_TRUE(waitFor(ui, u"wizardSkipCreate"_qs));
    ASSERT_TRUE(ui.click(find(ui, u"wizardSkipCreate"_qs)));
    const qint64 guided = celebrateAndOpen(u"app_wizard_celebration"_qs);
    ASSERT_GT(guided, 0);
    EXPECT_NE(guided, quick);
    EXPECT_EQ(listedGarden(*gardens, u"Waldgarten"_qs), guided);

    ASSERT_TRUE(openGardensPage(u"footerAddGarden"_qs));
    EXPECT_TRUE(waitFor(ui, u"gardenEntry_%1"_qs.arg(quick)));
    EXPECT_TRUE(waitFor(ui, u"gardenEntry_%1"_qs.arg(guided)));
    ui.screenshot(u"app_gardens_listed"_qs);
}
