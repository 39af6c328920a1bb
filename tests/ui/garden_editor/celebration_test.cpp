// The celebration after a created garden: its title names the garden's type, an outside
// click leaves it, every creation shows it again, and going on opens the new garden.
#include "app/navigation/global_limit_listener.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/router/app_router.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/garden_editor/first_garden_celebrations.h"
#include "presentation/garden_editor/garden_site_tables_qml.h"
#include "support/ui_harness.h"
#include "ui/garden_editor/garden_editor_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using namespace hortana;
using presentation::FirstGardenCelebrations;
using presentation::GardenSiteTables;
using presentation::NavigationDestinations;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

domain::Garden created(qint64 id, std::optional<domain::GardenType> type, const QString &name)
{
    domain::Garden::Fields f;
    // An id of 0 leaves the field unset, which gives a garden without an id.
    if (id != 0)
        f.id = id;
    f.name = name;
    f.gardenType = type;
    return domain::Garden(std::move(f));
}

// Drives the celebration host with real parts: a state pushed into `states` reaches the listener,
// the host opens its popup, and going on changes the router's stack. The listener and the router
// are registered globally, so TearDown has to unregister both before the members they point to are
// destroyed.
class CelebrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FirstGardenCelebrations::install(&listener);
        NavigationDestinations::useRouter(&router);
        // Gives the stack a known base, so a test can tell whether going on opened a page or left
        // the route as it was.
        router.replaceAll({{u"GardenRoutes"_qs, {}}});
    }
    void TearDown() override
    {
        FirstGardenCelebrations::install(nullptr);
        NavigationDestinations::useRouter(nullptr);
    }
    bool showHost(QSize size = {1280, 800})
    {
        if (!ui.loadPage(u"Hortana.GardenEditor"_qs, u"FirstGardenCelebrationHost"_qs, {}, size)) {
            // Records the QML errors but does not end the test, so callers have to assert the
            // returned value.
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return true;
    }
    // Null means that no celebration is open, and the tests use this to check both showing and
    // closing.
    QObject *overlay() const { return ui.openPopup(u"firstGardenCelebration"_qs); }
    // The item has to exist, so tests wait for the overlay before they read a text.
    QString text(const QString &name) const { return statsui::findItem(ui, name)->property("text").toString(); }

    test::editorui::GardenStates states;
    std::shared_ptr<app::SnackBarQueue> snackBars = std::make_shared<app::SnackBarQueue>();
    // The listener is built from the two members above it, so it has to stay declared after them.
    app::GlobalLimitListener listener{states, *snackBars};
    app::AppRouter router{app::AuthGuard([] { return true; })};
    UiHarness ui;
};

} // namespace

TEST(CelebrationTitleTest, TheTypeLabelIsGardenForAnOpenOneAndTheTypesNameOtherwise)
{
    struct Case
    {
        QString type;
        QString key;
    };
    // An open garden gets the general word, other types their own name, and an empty type counts
    // as private.
    const Case cases[] = {
        {u"open"_qs, u"tGarden"_qs},
        {u"forestgarden"_qs, u"tGARDEN_TYPE_FORESTGARDEN"_qs},
        {u"private"_qs, u"tGARDEN_TYPE_PRIVATE"_qs},
        {QString(), u"tGARDEN_TYPE_PRIVATE"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GardenSiteTables::celebrationTypeKey(c.type), c.key) << c.type.toStdString();
}

TEST_F(CelebrationTest, ACreatedGardenIsCelebratedAndAnOutsideClickLeavesIt)
{
    ASSERT_TRUE(showHost());
    states.push(application::GardenCreatedSuccessfully{created(42, domain::GardenType::forestgarden, u"Waldgarten"_qs)});
    // The popup opens some time after the state is pushed, so its presence is awaited before any
    // text is read.
    ASSERT_TRUE(UiHarness::waitFor([&] { return overlay() != nullptr; }));
    EXPECT_EQ(text(u"celebrationTitle"_qs),
              app::translated(u"tFIRST_GARDEN_TITLE"_qs).arg(app::translated(u"tGARDEN_TYPE_FORESTGARDEN"_qs)));
    EXPECT_EQ(text(u"celebrationBody"_qs), app::translated(u"tFIRST_GARDEN_BODY"_qs).arg(u"Waldgarten"_qs));
    EXPECT_EQ(text(u"celebrationIcon"_qs), u"nature_people");
    ui.screenshot(u"first_garden_celebration_1280"_qs);

    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Lets popup transitions finish first. If the click in the corner had started to close the
    // celebration, it would be gone by the next check.
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(CelebrationTest, AnOpenGardenIsCalledGardenAndContinueOpensItsPage)
{
    ASSERT_TRUE(showHost({420, 800}));
    states.push(application::GardenCreatedSuccessfully{created(7, domain::GardenType::open, u"Hof"_qs)});
    ASSERT_TRUE(UiHarness::waitFor([&] { return overlay() != nullptr; }));
    EXPECT_EQ(text(u"celebrationTitle"_qs),
              app::translated(u"tFIRST_GARDEN_TITLE"_qs).arg(app::translated(u"tGarden"_qs)));
    ui.screenshot(u"first_garden_celebration_420"_qs);
    ASSERT_TRUE(ui.click(u"celebrationContinue"_qs));
    // Closing has to be finished before the overlay can be expected to be gone.
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(overlay(), nullptr);
    ASSERT_EQ(router.topRouteName(), u"GardenDetailRoute");
    // The page is opened with the id of the created garden, here 7, and not just with the right
    // route name.
    EXPECT_EQ(router.stack().last().args.value(u"gardenId"_qs).toLongLong(), 7);
}

TEST_F(CelebrationTest, EveryCreatedGardenIsCelebratedAndOneWithoutIdLeadsNowhere)
{
    ASSERT_TRUE(showHost());
    // With neither id nor type the celebration still appears, but there is no page to open. Going
    // on closes it and the base route stays on top.
    states.push(application::GardenCreatedSuccessfully{created(0, std::nullopt, u"Ohne Id"_qs)});
    ASSERT_TRUE(UiHarness::waitFor([&] { return overlay() != nullptr; }));
    ASSERT_TRUE(ui.click(u"celebrationContinue"_qs));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(router.topRouteName(), u"GardenRoutes");

    // Another state lies between the two creations, and the second one has to be celebrated like
    // the first.
    states.push(application::GardenListEmpty{});
    states.push(application::GardenCreatedSuccessfully{created(8, domain::GardenType::herbal, u"Kräuter"_qs)});
    ASSERT_TRUE(UiHarness::waitFor([&] { return overlay() != nullptr; }));
    // The icon follows the type: a herbal garden shows another one than the forest garden above.
    EXPECT_EQ(text(u"celebrationIcon"_qs), u"eco");
}
