// The home page's season views as a user meets them: the main garden's strips stepped
// with the chevrons, the season tiles over two gardens opened, and the plant card's size.
#include "application/garden/garden_state.h"
#include "home_fixture.h"
#include "presentation/core/app_settings.h"
#include "presentation/home/home_view_model.h"
#include "presentation/home/news_feed_model.h"
#include "presentation/home/recent_comments_model.h"
#include "presentation/home/recent_gardens_events_model.h"

#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace hortana;
using application::GardenListLoaded;
using application::GardenState;
using presentation::HomeViewModel;
using test::UiHarness;
namespace homeui = hortana::test::homeui;

namespace {

// Plays through the home page's season views with real clicks in a UiHarness. The fixture installs
// fake garden and user states, a fixed winter day and a main garden id of 1, and withdraws them
// after each test. A test sets its gardens, loads the page in the UI mode that shows the wanted
// view, simple for the strips or professional for the tiles, and then clicks and reads items by
// name. The plant card is loaded on its own, without the page.
class HomeSeasonSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HomeViewModel::Sources sources;
        sources.gardens = &gardens;
        sources.users = &users;
        // The id matches the first garden in the scenes, so the overview in simple mode has its
        // garden without a test having to set one.
        sources.mainGardenId = [] { return std::optional<QString>(u"1"_qs); };
        sources.now = [] { return homeui::winterDay(); };
        HomeViewModel::install(sources);
        presentation::RecentGardensEventsModel::Sources events;
        events.events = [](int) -> QCoro::Task<QList<domain::RecentGardenEvent>> { co_return {}; };
        presentation::RecentGardensEventsModel::setDefaultSources(events);
        presentation::RecentCommentsModel::setDefaultSources(presentation::RecentCommentsModel::Sources{});
        presentation::NewsFeedModel::setDefaultSources(presentation::NewsFeedModel::Sources{});
    }
    void TearDown() override
    {
        // Withdraws the sources while the states they point to still exist; the members are
        // destroyed after this.
        HomeViewModel::install(std::nullopt);
        presentation::RecentGardensEventsModel::setDefaultSources(std::nullopt);
        presentation::RecentCommentsModel::setDefaultSources(std::nullopt);
        presentation::NewsFeedModel::setDefaultSources(std::nullopt);
    }

    // The caller names the mode each time, because it decides between strips and tiles. It is
    // applied through the engine's own settings singleton once the page is up.
    bool load(UiHarness &ui, const QString &uiMode)
    {
        if (!ui.loadPage(u"Hortana.Home"_qs, u"HomePage"_qs, {}, {1240, 1000})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        const int id = qmlTypeId("Hortana.Core", 1, 0, "AppSettings");
        if (auto *settings = ui.engine().singletonInstance<presentation::AppSettings *>(id))
            settings->setUiModeNamed(uiMode);
        return true;
    }

    static QString tr(UiHarness &ui, const QString &key) { return ui.localization().translations().text(key); }

    // Reads `gardenName` where the item has such a property and `text` otherwise; property()
    // returns an invalid QVariant for a name the item lacks. Hidden items are left out, so closed
    // tiles add nothing.
    static QStringList visibleTexts(UiHarness &ui, const QString &name)
    {
        QStringList texts;
        for (QQuickItem *item : ui.items(name))
            if (item->isVisible())
                texts.append(item->property("gardenName").isValid() ? item->property("gardenName").toString()
                                                                    : item->property("text").toString());
        return texts;
    }

    homeui::FakeState<GardenState> gardens{application::GardenInitial{}};
    homeui::FakeState<application::UserState> users;
};

// A garden whose plants each blossom in one phase: `phases[i]` for the i-th plant.
domain::Garden blossomGarden(qint64 id, const QString &name, const QList<int> &phases)
{
    QList<domain::GardenPlant> plants;
    for (qsizetype i = 0; i < phases.size(); ++i) {
        // The ids count up from the garden's: garden 1 gets plants 10, 11, 12 and garden plants
        // 100, 101, 102. The lambda may hold `i` by reference because plant() runs it before
        // returning.
        const auto catalogue = homeui::plant(id * 10 + i, u"Pflanze %1"_qs.arg(i), [&](domain::PlantArgs &a) {
            a.blossom_months = QString::number(phases[i]);
            // The same phase goes into the fruit list, and with edibility 5 the plant passes the
            // harvest limits too, so one list of phases feeds flowering, fruiting and harvest.
            a.harvestmonth_fruit = QString::number(phases[i]);
            a.edible_parts = u"Fruit"_qs;
            a.edibility_rating_zd = domain::Number(5);
        });
        plants.append(homeui::gardenPlant(id * 100 + i, id, catalogue));
    }
    return homeui::garden(id, name, plants);
}

} // namespace

TEST_F(HomeSeasonSceneTest, ChevronsStepThroughTheTenPhasesAndBack)
{
    // Two plants in winter (phase 0), one in early spring (phase 1).
    gardens.set(GardenListLoaded{{blossomGarden(1, u"Waldgarten"_qs, {0, 0, 1})}});
    UiHarness ui;
    ASSERT_TRUE(load(ui, u"simple"_qs));
    ASSERT_TRUE(ui.waitForItem(u"quickOverviewTitle"_qs));
    // Looks the item up on each call and keeps no pointer, so it stays valid if stepping replaces
    // the items.
    const auto title = [&] { return ui.item(u"quickOverviewTitle"_qs)->property("text").toString(); };
    // Counts an absent or hidden strip as 0, since a phase without blossoms has no strip to ask.
    const auto blossomCards = [&] {
        QQuickItem *strip = ui.item(u"seasonStrip_blossom"_qs);
        return strip && strip->isVisible() ? strip->property("count").toInt() : 0;
    };
    // Put together from the translations, so the expected title follows the harness's language.
    const QString winter = u"Waldgarten "_qs + tr(ui, u"tIM"_qs) + u" "_qs + tr(ui, u"tSEASON0"_qs);
    EXPECT_EQ(title(), winter);
    EXPECT_EQ(blossomCards(), 2);
    EXPECT_NE(ui.item(u"seasonStrip_harvest"_qs), nullptr);
    EXPECT_EQ(ui.item(u"seasonStrip_plantcare"_qs), nullptr) << "an empty strip is absent";
    ui.screenshot(u"home_quick_overview"_qs);

    ASSERT_TRUE(ui.click(u"quickOverviewForward"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return title().endsWith(tr(ui, u"tSEASON1"_qs)); })) << title().toStdString();
    EXPECT_TRUE(UiHarness::waitFor([&] { return blossomCards() == 1; }));
    // Nine more clicks after the first make ten, one full round, so the title must be the winter
    // one again.
    for (int i = 1; i < 10; ++i)
        ASSERT_TRUE(ui.click(u"quickOverviewForward"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return title() == winter; })) << title().toStdString();
    // Back from winter: the last third of autumn, where nothing blossoms.
    ASSERT_TRUE(ui.click(u"quickOverviewBack"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return title().endsWith(tr(ui, u"tSEASON9"_qs)); })) << title().toStdString();
    // The garden blossoms in phases 0 and 1, so phase 9 has nothing to show.
    EXPECT_EQ(blossomCards(), 0);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(HomeSeasonSceneTest, TilesOverTwoGardensCountAndGroupByGarden)
{
    // Three of the four plants flower on the winter day; the one for phase 5 does not. That gives
    // the "3 in 2" gardens expected below.
    gardens.set(GardenListLoaded{{blossomGarden(1, u"Waldgarten"_qs, {0, 0}), blossomGarden(2, u"Hof"_qs, {0, 5})}});
    UiHarness ui;
    ASSERT_TRUE(load(ui, u"professional"_qs));
    ASSERT_TRUE(ui.waitForItem(u"seasonTilesTitle"_qs));
    const QString gardensWord = tr(ui, u"tGARDENS"_qs);
    EXPECT_EQ(ui.item(u"seasonTilesTitle"_qs)->property("text").toString(),
              tr(ui, u"tCURRENTIN"_qs) + u" 2 "_qs + gardensWord);
    QQuickItem *flowering = ui.item(u"seasonTile_flowering"_qs);
    ASSERT_NE(flowering, nullptr);
    EXPECT_EQ(flowering->property("title").toString(),
              tr(ui, u"tFLOWERINGPLANTS"_qs) + u" 3 in 2 "_qs + gardensWord);
    EXPECT_GT(flowering->width(), 400) << "the tiles span the body";

    // Opened: each garden under its own divider, in list order; fruiting leads with its legend.
    ASSERT_TRUE(ui.click(flowering->findChild<QQuickItem *>(u"expansionTileHeader"_qs)));
    QQuickItem *fruiting = ui.item(u"seasonTile_fruiting"_qs);
    ASSERT_TRUE(ui.click(fruiting->findChild<QQuickItem *>(u"expansionTileHeader"_qs)));
    // Two open tiles with two gardens each make four dividers. Fewer are visible until both tiles
    // have opened, hence the wait.
    ASSERT_TRUE(UiHarness::waitFor([&] { return visibleTexts(ui, u"gardenDivider"_qs).size() == 4; }))
        << visibleTexts(ui, u"gardenDivider"_qs).join(u", "_qs).toStdString();
    EXPECT_EQ(visibleTexts(ui, u"gardenDivider"_qs),
              (QStringList{u"Waldgarten"_qs, u"Hof"_qs, u"Waldgarten"_qs, u"Hof"_qs}));
    QQuickItem *legend = fruiting->findChild<QQuickItem *>(u"seasonTileLegend"_qs);
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isVisible());
    // findChild() also finds hidden items, so null means that this tile has no legend at all, not
    // merely an invisible one.
    EXPECT_EQ(flowering->findChild<QQuickItem *>(u"seasonTileLegend"_qs), nullptr) << "no legend on flowering";
    ui.screenshot(u"home_tiles_expanded"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(HomeSeasonSceneTest, PlantCardHeightFollowsItsWidthUpToACap)
{
    const QVariantMap plant = HomeViewModel::plantCardValues(homeui::plant(7, u"Apfel"_qs), false);
    // The height is 0.38 of the width up to 300: 500 gives 190 and 200 gives 76, while 1000 would
    // give 380 and is held at 300.
    const struct
    {
        int width;
        double height;
    } cases[] = {{1000, 300}, {500, 190}, {200, 76}};
    for (const auto &c : cases) {
        UiHarness ui;
        // The card gets its width as an initial property, and the window is 40 wider, so the
        // window's edge does not limit the card.
        ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"PlantCard"_qs,
                                {{u"plants"_qs, QVariantList{plant}}, {u"index"_qs, 0}, {u"cardWidth"_qs, c.width}},
                                {c.width + 40, 400}))
            << ui.errors().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(ui.item(u"plantCardFrame"_qs)->height(), c.height) << c.width;
        if (c.width == 500)
            ui.screenshot(u"home_plant_card"_qs);
    }
}
