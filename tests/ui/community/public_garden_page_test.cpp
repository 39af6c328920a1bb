// The public garden page in a real scene, for records made here: opened from a link it
// counts one view when found and says not found (and offline, why) when not; handed a
// record it reads and counts nothing; the map section only at the geodata level with a
// boundary or a placed plant; one column when high, two when wide; the owner's texts;
// and the map's garden with the full plants, or the light ones when they cannot be had.
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "domain/community/public_garden_with_user.h"
#include "domain/garden/garden.h"
#include "presentation/community/community_garden_popup_model.h"
#include "presentation/community/public_garden_page_model.h"
#include "presentation/core/snack_bars.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::domain::PublicGardenWithUser;
using hortana::presentation::CommunityGardenPopupModel;
using hortana::presentation::PublicGardenPageModel;
using hortana::presentation::SnackBars;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;
using Json = nlohmann::ordered_json;

namespace {

// Two plants of layers "W" and "A"; the first one placed when `placed`.
Json publicPlants(bool placed)
{
    // An object keyed by the garden plant's id as a string, with the catalogue's plant_id inside.
    // The layer "W" comes first on purpose of the data, so a list that shows "A" first must have
    // been sorted.
    Json plants = Json::object();
    plants["11"] = {{"plant_id", 501}, {"name_latin", "Malus domestica"}, {"copies", 1}, {"layer", "W"},
                    {"status", "planted"}, {"diameter", 2.5}};
    plants["12"] = {{"plant_id", 502}, {"name_latin", "Allium ursinum"}, {"copies", 3}, {"layer", "A"},
                    {"status", "dead"}};
    // GeoJSON order again, longitude before latitude: this is 51.5 north and 10.5 east.
    if (placed)
        plants["11"]["geodata"] = {{"type", "Point"}, {"coordinates", {10.5, 51.5}}};
    return plants;
}

// A plain record at the view level, without owner, boundary or placed plant. Each test adds what
// it needs.
PublicGardenWithUser record(qint64 id)
{
    PublicGardenWithUser garden;
    garden.id = id;
    garden.name = u"Obstwiese am Hang"_qs;
    garden.publicVisibility = u"public1_view"_qs;
    garden.rawPublicPlants = publicPlants(false);
    // Set by hand to match the two entries of publicPlants(); the page shows this number as its
    // plant count.
    garden.plantCount = 2;
    return garden;
}

// Replaces the page's sources by lambdas that write down what they are asked. The lists and the
// counter belong to the fixture, so a test with several cases has to clear them between the cases.
class PublicGardenPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        queue = std::make_shared<hortana::app::SnackBarQueue>(std::make_shared<hortana::test::FakeScheduler>());
        // The signal also comes when the current bar goes and none follows, hence the check. The
        // texts are collected because a bar may be gone again by the time a test looks.
        QObject::connect(queue.get(), &hortana::app::SnackBarQueue::currentChanged, queue.get(), [this] {
            if (queue->current())
                shown.append(queue->current()->text);
        });
        SnackBars::install(queue, nullptr, nullptr);
        // Gives each test a working plant source; a test that wants the failure installs another
        // one before it loads the page.
        installPlants(false);
    }
    void TearDown() override
    {
        // The installed sources outlive the fixture unless they are taken back, and the lambdas of
        // installCloud() hold a pointer to it.
        PublicGardenPageModel::install(std::nullopt);
        CommunityGardenPopupModel::install(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
    }

    // The full plants are the first of the light ones (so the map can tell them apart), or fail.
    void installPlants(bool fail)
    {
        CommunityGardenPopupModel::Sources sources;
        // The list is taken by value, so the coroutine owns it for as long as it runs.
        sources.fullPlants = [fail](QList<GardenPlant> light) -> QCoro::Task<QList<GardenPlant>> {
            if (fail)
                throw std::runtime_error("catalogue not readable");
            // Cuts the two plants down to one, so the number of plants in the map's garden tells
            // which list was used: 1 for the full ones, 2 for the light ones.
            co_return light.mid(0, 1);
        };
        sources.ownerId = [](qint64) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        CommunityGardenPopupModel::install(sources);
    }

    // The page's cloud: `stored` under its id; counts the views and loads.
    void installCloud(std::optional<PublicGardenWithUser> stored, bool online = true)
    {
        PublicGardenPageModel::Sources sources;
        // The co_return is what makes this lambda a coroutine that yields a finished task,
        // although it has nothing to wait for.
        sources.cloud.countView = [this](qint64 id) -> QCoro::Task<> {
            viewed.append(id);
            co_return;
        };
        // The record is copied into the lambda, since the page asks for it after installCloud()
        // has returned. Any other id gets no value: with 7 stored, a link to 8 is not found.
        sources.cloud.load = [this, stored](qint64 id) -> QCoro::Task<std::optional<PublicGardenWithUser>> {
            ++loads;
            if (stored && stored->id == id)
                co_return stored;
            co_return std::nullopt;
        };
        sources.online = [online]() -> QCoro::Task<bool> { co_return online; };
        PublicGardenPageModel::install(sources);
    }

    // Loads the page through a route name and arguments, the way in that a link takes. A failure
    // is reported with the QML errors here, and the returned value lets the test stop.
    bool load(UiHarness &ui, const QVariantMap &args, QSize size = {500, 900})
    {
        const bool loaded = ui.loadPage(u"Hortana.Community"_qs, u"PublicGardenPage"_qs,
                                        {{u"routeName"_qs, u"PublicGardenRoute"_qs}, {u"routeArgs"_qs, args}}, size);
        EXPECT_TRUE(loaded) << ui.errors().join(u'\n').toStdString();
        return loaded;
    }
    // The state is read by name from the page's own model; it starts before the load has ended, so
    // the tests wait for the value they expect.
    static QString pageState(UiHarness &ui)
    {
        return ui.item(u"publicGardenPage"_qs)->property("pageModel").value<QObject *>()->property("state").toString();
    }
    // A missing item counts as hidden, as the parts of a state that is not active need not exist.
    static bool visible(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item && item->isVisible();
    }

    std::shared_ptr<hortana::app::SnackBarQueue> queue;
    QStringList shown;
    QList<qint64> viewed;
    int loads = 0;
};

} // namespace

TEST_F(PublicGardenPageTest, ALinkCountsOneViewWhenFoundAndSaysNotFoundOtherwise)
{
    // The two rows with id 8 both try the cloud once; being offline changes the message and not
    // the attempt. With a handed record the load count stays 0 and no view is written, although
    // the cloud holds the same id.
    const struct
    {
        const char *name;
        qint64 linkedId;
        bool online;
        bool preloaded;
        // Expected.
        QString state;
        QList<qint64> viewed;
        int loads;
        QStringList snackBars;
    } cases[] = {
        {"a found garden counts one view", 7, true, false, u"shown"_qs, {7}, 1, {}},
        {"an unknown garden counts none", 8, true, false, u"notFound"_qs, {}, 1, {}},
        {"offline the page says why", 8, false, false, u"notFound"_qs, {}, 1,
         {u"You are offline. Please connect to the internet and try again."_qs}},
        {"a handed record is neither read nor counted", 7, true, true, u"shown"_qs, {}, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The records of the case before would otherwise be added to this one.
        viewed.clear();
        loads = 0;
        shown.clear();
        installCloud(record(7), c.online);
        UiHarness ui;
        QVariantMap args{{u"gardenId"_qs, c.linkedId}};
        if (c.preloaded)
            args.insert(u"preloaded"_qs, QVariant::fromValue(record(7)));
        ASSERT_TRUE(load(ui, args));
        // Loading runs in coroutines, so the state is awaited before the counts are compared.
        ASSERT_TRUE(ui.waitFor([&] { return pageState(ui) == c.state; }));
        // The message may come after the state has changed, so it is awaited where one is
        // expected.
        if (!c.snackBars.isEmpty()) {
            ASSERT_TRUE(ui.waitFor([&] { return !shown.isEmpty(); }));
        }
        // Compares the whole list, so a view counted twice would show as two entries and fail.
        EXPECT_EQ(viewed, c.viewed);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(shown, c.snackBars);
        // Exactly one of the two areas may show: the not-found text or the garden's sections.
        EXPECT_EQ(visible(ui, u"publicGardenNotFound"_qs), c.state == u"notFound");
        EXPECT_EQ(visible(ui, u"publicGardenScroll"_qs), c.state == u"shown");
        if (c.state == u"notFound") {
            EXPECT_EQ(ui.item(u"publicGardenNotFoundText"_qs)->property("text").toString(), u"This garden was not found");
            EXPECT_TRUE(visible(ui, u"publicGardenGoHome"_qs));
        } else {
            EXPECT_EQ(ui.item(u"publicGardenName"_qs)->property("text").toString(), u"Obstwiese am Hang");
        }
        ui.screenshot(u"community/public_garden_"_qs + QString::fromLatin1(c.name).replace(u' ', u'_'));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(PublicGardenPageTest, OnlyTheGeodataLevelWithABoundaryOrAPlacedPlantHasAMap)
{
    // Three points in the "points" form, longitude first, which is the smallest ring that makes a
    // boundary.
    const Json boundary = {{"points", Json::array({{{"coordinates", {10.0, 51.0}}}, {{"coordinates", {10.1, 51.0}}},
                                                   {{"coordinates", {10.1, 51.1}}}})}};
    // The level decides first: below the geodata level neither boundary nor plant helps. At that
    // level one of the two is enough.
    const struct
    {
        const char *name;
        const char *visibility;
        bool withBoundary;
        bool placedPlant;
        bool hasMap;
    } cases[] = {
        {"geodata without boundary or placed plant", "public4_geodata", false, false, false},
        {"geodata with a boundary", "public4_geodata", true, false, true},
        {"geodata with a placed plant", "public4_geodata", false, true, true},
        {"events with both", "public3_events", true, true, false},
        {"view with both", "public1_view", true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PublicGardenWithUser garden = record(9);
        garden.publicVisibility = QString::fromLatin1(c.visibility);
        garden.rawPublicPlants = publicPlants(c.placedPlant);
        if (c.withBoundary)
            garden.rawGeoData = boundary;
        // The cloud is empty, so the page can reach "shown" only through the handed record.
        installCloud(std::nullopt);
        UiHarness ui;
        ASSERT_TRUE(load(ui, {{u"gardenId"_qs, 9}, {u"preloaded"_qs, QVariant::fromValue(garden)}}));
        ASSERT_TRUE(ui.waitFor([&] { return pageState(ui) == u"shown"; }));
        // The section and its button have to agree in each case, since a button without the
        // section would lead to a map that is not offered.
        EXPECT_EQ(statsui::findItem(ui, u"publicGardenMapSection"_qs)->isVisible(), c.hasMap);
        EXPECT_EQ(statsui::findItem(ui, u"publicGardenViewOnMap"_qs)->isVisible(), c.hasMap);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

// High, the sections stand in one column in the page's order; wide, the plants and panels
// move to a second column. Without a cover the bar shows the open garden's picture and the
// round picture the owner's avatar; a long nickname says User on the button only.
TEST_F(PublicGardenPageTest, OneColumnWhenHighTwoWhenWideAndTheOwnersTexts)
{
    PublicGardenWithUser garden = record(12);
    // With 16 characters one more than the contact button still spells out, so the button says
    // "User" while the owner link keeps the nickname.
    garden.ownerNickname = u"sixteen_letters!"_qs;
    garden.ownerAvatarUrl = u"assets/photos/gt_herbal.jpg"_qs;
    garden.publicDescription = u"Alte Sorten am Südhang."_qs;
    garden.speciesList = QStringList{u"Malus domestica"_qs, u"Allium ursinum"_qs};
    garden.tags = QStringList{u"obst"_qs, u"wiese"_qs};
    garden.countryCode = u"de"_qs;
    garden.postalCode = u"37073"_qs;
    garden.unlockedAwards = QStringList{u"bee_friend"_qs};
    const struct
    {
        const char *name;
        QSize size;
        bool twoColumns;
    } cases[] = {{"high", {500, 900}, false}, {"wide", {1100, 700}, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        installCloud(std::nullopt);
        UiHarness ui;
        ASSERT_TRUE(load(ui, {{u"gardenId"_qs, 12}, {u"preloaded"_qs, QVariant::fromValue(garden)}}, c.size));
        ASSERT_TRUE(ui.waitFor([&] { return pageState(ui) == u"shown"; }));
        QQuickItem *plants = statsui::findItem(ui, u"publicGardenPlantsSection"_qs);
        QQuickItem *description = statsui::findItem(ui, u"publicGardenDescriptionSection"_qs);
        QQuickItem *events = statsui::findItem(ui, u"publicGardenEventsSection"_qs);
        ASSERT_TRUE(plants && description && events);
        // A section sits in a loader and the loader in a column, so the column's name is found two
        // parents up. An empty name means that the section is not placed that way.
        const auto column = [](QQuickItem *section) {
            QQuickItem *loader = section->parentItem();
            return loader && loader->parentItem() ? loader->parentItem()->objectName() : QString();
        };
        // Measured in the scene, because the sections have different parents and their own y
        // values cannot be compared.
        const auto top = [&](QQuickItem *item) { return item->mapToScene({0, 0}).y(); };
        EXPECT_EQ(column(plants), c.twoColumns ? u"publicGardenSecondColumn" : u"publicGardenFirstColumn");
        EXPECT_EQ(column(description), u"publicGardenFirstColumn");
        // In the wide layout the columns stand side by side, so x is compared; in one column it is
        // the order from top to bottom.
        if (c.twoColumns) {
            EXPECT_GT(plants->mapToScene({0, 0}).x(), description->mapToScene({0, 0}).x());
        } else {
            EXPECT_LT(top(description), top(plants));
            EXPECT_LT(top(plants), top(events));
        }

        EXPECT_EQ(ui.item(u"publicGardenCover"_qs)->property("current").toString(), u"assets/photos/gt_open.jpg");
        EXPECT_EQ(ui.item(u"publicGardenRoundPicture"_qs)->property("current").toString(),
                  u"assets/photos/gt_herbal.jpg");
        EXPECT_EQ(ui.item(u"publicGardenOwnerLink"_qs)->property("text").toString(), u"from sixteen_letters!");
        EXPECT_EQ(ui.item(u"publicGardenContact"_qs)->property("text").toString(), u"User contact");
        EXPECT_EQ(ui.item(u"publicGardenPlantsValue"_qs)->property("text").toString(), u"2");
        // Both plants are listed (the dead one arrives as planted), "A" before "W", closed.
        QQuickItem *layerA = statsui::findItem(ui, u"publicGardenLayer_A"_qs);
        QQuickItem *layerW = statsui::findItem(ui, u"publicGardenLayer_W"_qs);
        ASSERT_TRUE(layerA && layerW);
        // The record names the plant of layer "W" first, so this order comes from the page and not
        // from the data.
        EXPECT_LT(top(layerA), top(layerW));
        ui.screenshot(u"community/public_garden_page_"_qs + QString::fromLatin1(c.name));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(PublicGardenPageTest, TheMapGetsTheFullPlantsOrTheLightOnesWhenTheyCannotBeHad)
{
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "the catalogue fails" : "the catalogue answers");
        // Takes the place of the source set up by the fixture, and has to do so before the page is
        // loaded.
        installPlants(fail);
        installCloud(std::nullopt);
        PublicGardenWithUser garden = record(21);
        garden.publicVisibility = u"public4_geodata"_qs;
        // With the first plant placed and the geodata level set, the page has a map section and
        // thus the button clicked below.
        garden.rawPublicPlants = publicPlants(true);
        // The record names no country, yet the map's garden is expected to have "DE", the value
        // used when there is none.
        garden.countryCode = std::nullopt;
        UiHarness ui;
        ASSERT_TRUE(load(ui, {{u"gardenId"_qs, 21}, {u"preloaded"_qs, QVariant::fromValue(garden)}}));
        QObject *gardenModel = ui.item(u"publicGardenPage"_qs)->property("gardenModel").value<QObject *>();
        // Waits for either outcome, as the failing round ends in another state than the working
        // one. Until then it is open which plants the map will get.
        ASSERT_TRUE(ui.waitFor([&] { return gardenModel->property("panelsState").toString() != u"loading"; }));
        EXPECT_EQ(statsui::findItem(ui, u"publicGardenPanelsError"_qs)->isVisible(), fail);

        // Has to listen before the click, or a signal sent at once would be missed.
        QSignalSpy ready(gardenModel, SIGNAL(mapGardenReady(QVariant)));
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"publicGardenViewOnMap"_qs)));
        ASSERT_TRUE(ui.waitFor([&] { return ready.size() == 1; }));
        // Hides the fixture's list of snack bar texts for the rest of the loop.
        const Garden *shown = hortana::presentation::gardenIn(ready.at(0).at(0));
        ASSERT_TRUE(shown);
        const Garden &mapGarden = *shown;
        EXPECT_EQ(mapGarden.id(), std::optional<qint64>(21));
        EXPECT_EQ(mapGarden.name(), u"Obstwiese am Hang");
        EXPECT_EQ(mapGarden.fields().countryCode, u"DE");
        EXPECT_EQ(mapGarden.fields().publicVisibility, u"public4_geodata");
        // Two plants when the lookup failed and the light list is used, one when it worked. It
        // stops the test on a wrong size because the first plant is read next.
        ASSERT_EQ(mapGarden.gardenPlants().size(), fail ? 2 : 1);
        // The placed plant is first in both lists, so its point must be there whether or not the
        // lookup worked.
        EXPECT_EQ(mapGarden.gardenPlants()[0].geoLatLngPoints().size(), 1);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}
