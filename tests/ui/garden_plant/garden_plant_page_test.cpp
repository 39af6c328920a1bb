// A garden plant's page as a user sees it, on a fake app: how it finds its plant, its
// header chips and photos, the general tab at both widths, recording and listing care
// events, and the options and map info dialogs.
#include "garden_plant_fixture.h"
#include "app/router/app_router.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/carousel_ticker.h"
#include "presentation/garden_plant/garden_plant_detail_state.h"
#include "presentation/garden_plant/garden_plant_events_model.h"
#include "presentation/garden_plant/growth_curve_chart.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

using hortana::app::AppRouter;
using hortana::presentation::CarouselTicker;
using hortana::presentation::GardenPlantBackend;
using hortana::presentation::GardenPlantDetailState;
using hortana::presentation::GardenPlantEventsModel;
using hortana::presentation::NavigationDestinations;
using hortana::test::UiHarness;
namespace fx = hortana::test::gardenplantui;
namespace statsui = hortana::test::statsui;
namespace domain = hortana::domain;
namespace application = hortana::application;

namespace {

// Makes a note of garden 12 with the given number of photos. Paths are built from note id and
// index: id a with 2 photos gives u1/a0.jpg and u1/a1.jpg, the strings the carousel test compares.
domain::Note photoNote(const QString &id, qint64 gardenPlantId, int photos)
{
    domain::Note note;
    note.id = id;
    note.title = u"Blüte"_qs;
    note.gardenId = u"12"_qs;
    // Notes carry the garden plant's id as text, while garden plants carry it as a number.
    note.gardenPlantId = QString::number(gardenPlantId);
    for (int i = 0; i < photos; ++i) {
        domain::NotePhoto photo;
        photo.id = id + u"-p"_qs + QString::number(i);
        photo.noteId = id;
        photo.photoPath = u"u1/"_qs + id + QString::number(i) + u".jpg"_qs;
        note.photos.append(photo);
    }
    return note;
}

// Wires the fake app, a router and the carousel clock into the process-wide hooks that the pages
// read, and takes them out again after each test. The helpers load gardens, open the page and look
// up its items by object name.
class GardenPlantPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hooks must be in place before a page is opened, as openPage creates it straight from
        // QML with nothing passed but its route arguments.
        fake.install();
        // Shares the fake's scheduler, so advancing it moves the carousel as well as the page's
        // own timers.
        CarouselTicker::install(fake.scheduler);
        NavigationDestinations::useRouter(&router);
        // Starts on a route that no test expects to reach, so a later topRouteName check can only
        // pass after a real navigation.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    // Runs while the members still live, so the global hooks are cleared before the fake and the
    // router they point to are destroyed. The pruned-this-season hook is cleared by FakeApp
    // itself.
    void TearDown() override
    {
        GardenPlantBackend::install(std::nullopt);
        CarouselTicker::install(nullptr);
        NavigationDestinations::useRouter(nullptr);
    }

    // Puts the plants into the one sample garden and publishes it. It works before a page is
    // opened and also while one is showing, which then has to react.
    void loadedWith(QList<domain::GardenPlant> plants)
    {
        application::GardenListLoaded loaded;
        loaded.gardens = {fx::garden(std::move(plants))};
        fake.setState(loaded);
    }

    // Loads an empty item of the wanted size and places the page into it. The args are pasted into
    // the QML as the inside of an object literal, so they must be valid JavaScript properties such
    // as gardenPlantId: 99. Returns null when loading fails, hence the ASSERT after each call.
    QQuickItem *openPage(QSize size, const QByteArray &args = "gardenPlantId: 1")
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        QString error;
        QQuickItem *page = statsui::place(ui,
                                          "import QtQuick\nimport Hortana.GardenPlant\n"
                                          "GardenPlantDetailPage { anchors.fill: parent;"
                                          " routeName: 'GardenPlantDetailRoute'; routeArgs: ({"
                                              + args + "}) }\n",
                                          &error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns a pointer.
        EXPECT_NE(page, nullptr) << error.toStdString();
        (void)ui.waitUntilStill();
        return page;
    }
    // Gives an empty string both for a missing item and for an empty text, so a test should
    // compare with real words or wait for the item first.
    QString text(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item ? item->property("text").toString() : QString();
    }
    // An item also needs a width to count as shown, since a visible item of width 0 can't be seen
    // by the user.
    bool shown(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item && item->isVisible() && item->width() > 0;
    }
    // The state object behind the page, through which tests read the phase and the plant. The page
    // must not be null.
    GardenPlantDetailState *state(QQuickItem *page) const
    {
        return qobject_cast<GardenPlantDetailState *>(page->property("pageState").value<QObject *>());
    }
    // Opens a collapsed section of the general tab.
    void expand(const QString &section)
    {
        QQuickItem *tile = statsui::findItem(ui, section);
        // In a helper, ASSERT leaves only the helper: the test is marked as failed but runs on
        // after this call.
        ASSERT_NE(tile, nullptr) << section.toStdString();
        tile->setProperty("expanded", true);
        (void)ui.waitUntilStill();
    }

    // The order matters: members are destroyed in reverse, so the harness with its pages goes
    // first, then the router, and last the fake app that the pages read from.
    fx::FakeApp fake;
    // The guard lets each route through, so no test ends on a login page.
    AppRouter router{hortana::app::AuthGuard([] { return true; })};
    UiHarness ui;
};

// The garden is loaded but holds only plant 1, which sets this case apart from one where the
// gardens are still on their way and the phase stays at loading.
TEST_F(GardenPlantPageTest, AnIdInNoLoadedGardenShowsTheNotFoundPageAndLogsIt)
{
    loadedWith({fx::gardenPlant(1, fx::tree())});
    QQuickItem *page = openPage({1280, 800}, "gardenPlantId: 99");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(state(page)->phase(), u"notFound");
    EXPECT_TRUE(ui.waitForItem(u"gardenPlantNotFound"_qs, 2000));
    // Comparing the whole list also proves that the message was logged once and that nothing else
    // was.
    EXPECT_EQ(fake.errors, QStringList{u"GardenPlant not found: 99"_qs});
    ui.screenshot(u"garden_plant_not_found"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Opens the page before any garden state was set, then walks it through a failure to a loaded
// garden. It must recover from the failure without being opened again.
TEST_F(GardenPlantPageTest, ThePageFollowsTheGardenStateUntilThePlantIsFound)
{
    QQuickItem *page = openPage({1280, 800});
    ASSERT_NE(page, nullptr);
    // The spy starts after the page is open, so the phase changes made while opening aren't
    // counted.
    QSignalSpy phases(state(page), &GardenPlantDetailState::phaseChanged);
    EXPECT_EQ(state(page)->phase(), u"loading");
    fake.setState(application::GardenFailure{domain::DBFailure::unexpectedWithMessage(u"disk full"_qs)});
    EXPECT_EQ(state(page)->phase(), u"failure");
    EXPECT_TRUE(text(u"gardenPlantFailure"_qs).startsWith(u"Error: "_qs)) << text(u"gardenPlantFailure"_qs).toStdString();
    loadedWith({fx::gardenPlant(1, fx::tree())});
    EXPECT_EQ(state(page)->phase(), u"content");
    // Two changes are sure, loading to failure and failure to content. More are allowed, as a step
    // in between does no harm.
    EXPECT_GE(phases.count(), 2);
    EXPECT_TRUE(ui.waitForItem(u"gardenPlantTitle"_qs, 2000));
    EXPECT_EQ(text(u"gardenPlantTitle"_qs), u"Apfel");
}

// The fake stays in its initial garden state here, so the content can only come from the garden
// and plant handed over in the route arguments.
TEST_F(GardenPlantPageTest, GivenGardenAndPlantThePageShowsWhileTheBlocStillLoads)
{
    const domain::GardenPlant gp = fx::gardenPlant(1, fx::tree());
    hortana::presentation::GardenPlantHandle handle(fx::garden({gp}), gp);
    // JSON is also a valid JavaScript object literal, so the maps can be pasted into the page's
    // QML as they are.
    const QByteArray gardenJson =
        QJsonDocument(QJsonObject::fromVariantMap(handle.gardenMap())).toJson(QJsonDocument::Compact);
    const QByteArray plantJson =
        QJsonDocument(QJsonObject::fromVariantMap(handle.gardenPlantMap())).toJson(QJsonDocument::Compact);
    QQuickItem *page = openPage({1280, 800}, "gardenPlantId: 1, garden: " + gardenJson + ", gardenPlant: " + plantJson);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(state(page)->phase(), u"content");
    EXPECT_TRUE(ui.waitForItem(u"gardenPlantTitle"_qs, 2000));
    EXPECT_EQ(text(u"gardenPlantTitle"_qs), u"Apfel");
}

// A plant with everything optional left out: no Latin name, diameter or germination year. The
// chips must then show zero values and stay readable instead of vanishing.
TEST_F(GardenPlantPageTest, HeaderChipsWithoutAgeDiameterOrLatinNameAndAOneLineTitle)
{
    domain::PlantArgs args;
    args.growtype = u"S"_qs;
    // The catalogue id is 5 and the garden plant's id is 1, so the #1 chip below shows which of
    // the two is used.
    loadedWith({fx::gardenPlant(1, domain::Plant(5, u"Holunder"_qs, QString(), args), std::nullopt, 1, std::nullopt)});
    QQuickItem *page = openPage({1280, 800});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.waitForItem(u"gardenPlantIdChip"_qs, 2000));
    EXPECT_EQ(statsui::findItem(ui, u"gardenPlantIdChip"_qs)->property("label").toString(), u"#1");
    // The common name gives the code's initials, as on the map.
    EXPECT_EQ(statsui::findItem(ui, u"gardenPlantCodeChip"_qs)->property("label").toString(), u"B-Ho-1");
    EXPECT_EQ(statsui::findItem(ui, u"gardenPlantAgeChip"_qs)->property("label").toString(), u"0 years");
    EXPECT_EQ(statsui::findItem(ui, u"gardenPlantAreaChip"_qs)->property("label").toString(), u"0.0 m²");
    EXPECT_EQ(statsui::findItem(ui, u"gardenPlantValueChip"_qs)->property("label").toString(), u"0.00 €");
    // No variant was set, so the title has no second line.
    EXPECT_FALSE(shown(u"gardenPlantVariant"_qs));
    // No note photo and no plant picture: the gallery has nothing to show.
    EXPECT_FALSE(statsui::findItem(ui, u"gardenPlantGallery"_qs)->isEnabled());
}

// No notes are set, so the gallery can only get its picture from the catalogue plant.
TEST_F(GardenPlantPageTest, APlantPictureAloneOpensTheGalleryWithIt)
{
    domain::PlantArgs args;
    args.growtype = u"B"_qs;
    args.image_fruit_url = QStringList{u"https://images.example/apfel.jpg"_qs};
    loadedWith({fx::gardenPlant(1, domain::Plant(5, u"Apfel"_qs, u"Malus domestica"_qs, args))});
    QQuickItem *page = openPage({1280, 800});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.waitForItem(u"gardenPlantGallery"_qs, 2000));
    // A single picture gives the carousel nothing to move on to.
    EXPECT_FALSE(statsui::findItem(ui, u"gardenPlantPhotoHeader"_qs)->property("autoPlays").toBool());
    ASSERT_TRUE(ui.click(u"gardenPlantGallery"_qs));
    ASSERT_EQ(router.topRouteName(), u"GalleryRoute") << router.lastError().toStdString();
    EXPECT_EQ(router.stack().last().args.value(u"imageUrls"_qs).toStringList(),
              QStringList{u"https://images.example/apfel.jpg"_qs});
}

// Photos reach the carousel from the notes, and both the list and the autoplay must follow when
// the notes change under an open page.
TEST_F(GardenPlantPageTest, NotePhotosFillTheCarouselWhichPlaysFromTwoOn)
{
    loadedWith({fx::gardenPlant(1, fx::tree()), fx::gardenPlant(2, fx::tree())});
    // Plant 2 has three photos to show that they are left out: counting them would give four
    // pictures and start the autoplay, which the next checks rule out.
    fake.setNotes({photoNote(u"a"_qs, 1, 1), photoNote(u"b"_qs, 2, 3)});
    QQuickItem *page = openPage({1280, 800});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.waitForItem(u"gardenPlantPhotoHeader"_qs, 2000));
    QQuickItem *header = statsui::findItem(ui, u"gardenPlantPhotoHeader"_qs);
    EXPECT_FALSE(header->property("autoPlays").toBool());
    EXPECT_EQ(state(page)->imageUrls(), QStringList{u"u1/a0.jpg"_qs});
    EXPECT_TRUE(statsui::findItem(ui, u"gardenPlantGallery"_qs)->isEnabled());
    // With a Latin name the initials come from it: Malus domestica gives Md, where Holunder
    // without one gave Ho.
    EXPECT_EQ(statsui::findItem(ui, u"gardenPlantCodeChip"_qs)->property("label").toString(), u"B-Md-1");

    // The new list gives plant 1 a second photo. The header found above is still in use, so this
    // checks the live update and not a fresh page.
    fake.setNotes({photoNote(u"a"_qs, 1, 2)});
    EXPECT_TRUE(header->property("autoPlays").toBool());
    EXPECT_EQ(header->property("currentIndex").toInt(), 0);
    // One carousel step is due after 5000 ms of fake time. The index is then awaited in real time,
    // in case the view needs a few frames to follow.
    fake.scheduler->advance(5000);
    EXPECT_TRUE(UiHarness::waitFor([&] { return header->property("currentIndex").toInt() == 1; }, 2000));

    ASSERT_TRUE(ui.click(u"gardenPlantGallery"_qs));
    ASSERT_EQ(router.topRouteName(), u"GalleryRoute") << router.lastError().toStdString();
    EXPECT_EQ(router.stack().last().args.value(u"imageUrls"_qs).toStringList(),
              (QStringList{u"u1/a0.jpg"_qs, u"u1/a1.jpg"_qs}));
}

// Opens the same plant in a wide and a narrow window. The variant line is filled this time, and
// the bottom bar may appear only in the narrow one.
TEST_F(GardenPlantPageTest, ThePageAtAWideAndANarrowWidth)
{
    domain::GardenPlant gp = fx::gardenPlant(1, fx::tree(), 4.0, 2);
    // The helper has no parameter for the variant, so it is added through copyWith, which returns
    // a changed plant and leaves gp alone.
    domain::GardenPlant::Changes changes;
    changes.variant = u"Boskoop"_qs;
    loadedWith({gp.copyWith(changes)});
    QQuickItem *page = openPage({1280, 900});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.waitForItem(u"generalGPTabView"_qs, 2000));
    EXPECT_TRUE(shown(u"gardenPlantVariant"_qs));
    EXPECT_EQ(text(u"gardenPlantVariant"_qs), u"Boskoop");
    EXPECT_FALSE(shown(u"appBottomBarGardenPlant"_qs));
    ui.screenshot(u"garden_plant_page_1280"_qs);
    // These sections start collapsed and are opened so that the second screenshot has their
    // contents in it.
    expand(u"calendarSection"_qs);
    expand(u"vegetativeSection"_qs);
    expand(u"firewoodSection"_qs);
    ui.screenshot(u"garden_plant_general_tab_1280"_qs);

    ASSERT_TRUE(openPage({420, 900}));
    ASSERT_TRUE(ui.waitForItem(u"generalGPTabView"_qs, 2000));
    // Waits instead of checking at once, because the bar counts as shown only when layout has
    // given it a width.
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(u"appBottomBarGardenPlant"_qs); }, 2000));
    ui.screenshot(u"garden_plant_page_420"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Places the tab without its page, because only then can its width be set to exactly 899 and 900,
// the last value with one column and the first with two.
TEST_F(GardenPlantPageTest, TheGeneralTabStandsInTwoColumnsFromNineHundred)
{
    loadedWith({fx::gardenPlant(1, fx::tree())});
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1280, 800}));
    // Does by hand what the page does otherwise: the id is set first, then start() looks up the
    // plant in the installed backend, which already has the loaded garden.
    GardenPlantDetailState detail;
    detail.setGardenPlantId(1);
    detail.start();
    ASSERT_NE(detail.plant(), nullptr);
    // Must come before the QML below is created, since its binding looks up thePlant by that name.
    ui.engine().rootContext()->setContextProperty(u"thePlant"_qs, detail.plant());
    QString error;
    QQuickItem *tab = statsui::place(ui,
                                     "import QtQuick\nimport Hortana.GardenPlant\n"
                                     "GeneralGPTabView { width: 899; plant: thePlant }\n",
                                     &error);
    ASSERT_NE(tab, nullptr) << error.toStdString();
    EXPECT_FALSE(tab->property("twoColumns").toBool());
    tab->setWidth(900);
    EXPECT_TRUE(tab->property("twoColumns").toBool());
    QQuickItem *first = statsui::findItem(ui, u"generalTabFirstList"_qs);
    QQuickItem *second = statsui::findItem(ui, u"generalTabSecondList"_qs);
    // The columns stand side by side at the layout's next polish.
    EXPECT_TRUE(UiHarness::waitFor([&] { return second->x() > first->x(); })) << second->x() << " vs " << first->x();
    // A pixel of tolerance leaves room for rounding when the width is split in two.
    EXPECT_NEAR(second->width(), first->width(), 1.0);
}

// Checks the chart by its reported geometry: it has drawn, keeps its 1.6 : 1 shape, and the dot
// lies within its height.
TEST_F(GardenPlantPageTest, GrowthChartDrawsItsCurveAndDot)
{
    loadedWith({fx::gardenPlant(1, fx::tree(), 4.0)});
    QQuickItem *page = openPage({1280, 900});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.waitForItem(u"generalGPTabView"_qs, 2000));
    // The chart sits in a collapsed section, so it is looked up only after that section is open.
    expand(u"vegetativeSection"_qs);
    auto *chart = qobject_cast<hortana::presentation::GrowthCurveChart *>(statsui::findItem(ui, u"growthCurveChart"_qs));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->drawn());
    EXPECT_NEAR(chart->width() / chart->height(), 1.6, 0.01);
    const QPointF dot = chart->dotPosition();
    EXPECT_GT(dot.x(), 0.0);
    EXPECT_GT(dot.y(), 0.0);
    EXPECT_LT(dot.y(), chart->height());
    QQuickItem *section = statsui::findItem(ui, u"vegetativeSection"_qs);
    auto *scroll = qobject_cast<QQuickItem *>(statsui::findItem(ui, u"gardenPlantScroll"_qs));
    // contentY counts in the coordinates of the scrolled content, so the section's top is mapped
    // into that item first. This brings the chart into view for the screenshot.
    scroll->setProperty("contentY", section->mapToItem(scroll->property("contentItem").value<QQuickItem *>(), {0, 0}).y());
    ui.screenshot(u"garden_plant_growth_chart"_qs);
}

// Follows care events from button to store: picking a group, recording a type, then editing the
// date and the note of stored events.
TEST_F(GardenPlantPageTest, EventButtonsRecordEventsThatComeLastWithATemporaryId)
{
    // The events are deliberately out of date order, September before May. The fake clock's 1 June
    // lies between them, so a list sorted by date couldn't have the new event last.
    fake.repository.events = {
        domain::GardenPlantEvent(7, 1, u"pruning"_qs, QDateTime(QDate(2026, 9, 1), QTime(8, 30))),
        domain::GardenPlantEvent(8, 1, u"mystery"_qs, QDateTime(QDate(2026, 5, 1), QTime(8, 30))),
    };
    loadedWith({fx::gardenPlant(1, fx::tree())});
    QQuickItem *page = openPage({1280, 900});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.waitForItem(u"eventSetupSmall"_qs, 2000));
    QQuickItem *setup = statsui::findItem(ui, u"eventSetupSmall"_qs);
    auto *events = qobject_cast<GardenPlantEventsModel *>(setup->property("events").value<QObject *>());
    ASSERT_NE(events, nullptr);

    QQuickItem *blossom = UiHarness::visualChild(setup, u"eventGroup_blossom"_qs);
    ASSERT_TRUE(ui.click(blossom));
    EXPECT_EQ(setup->property("selectedGroup").toString(), u"blossom");
    // A second click on the same group closes it again and hides its type buttons.
    ASSERT_TRUE(ui.click(blossom));
    EXPECT_EQ(setup->property("selectedGroup").toString(), QString());
    EXPECT_FALSE(UiHarness::visualChild(setup, u"eventTypeButtons"_qs)->isVisible());
    // With blossom open, choosing fruit must replace the type buttons, so no blossom type may be
    // left beside the fruit ones.
    ASSERT_TRUE(ui.click(blossom));
    ASSERT_TRUE(ui.click(UiHarness::visualChild(setup, u"eventGroup_fruit"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return UiHarness::visualChild(setup, u"eventType_fruit_start"_qs) != nullptr; }));
    EXPECT_EQ(UiHarness::visualChild(setup, u"eventType_blossom_start"_qs), nullptr);

    // Loads the two stored events and waits for them, so that the count of three below can only
    // come from the recorded event.
    events->load();
    ASSERT_TRUE(UiHarness::waitFor([&] { return events->rows().size() == 2; }));
    QSignalSpy saved(events, &GardenPlantEventsModel::saved);
    ASSERT_TRUE(ui.click(UiHarness::visualChild(setup, u"eventType_fruit_start"_qs)));
    // wait() sees only signals that come after it starts. The count covers a save that was
    // finished during the click.
    ASSERT_TRUE(saved.wait(2000) || saved.count() == 1);
    ASSERT_EQ(events->rows().size(), 3);
    const QVariantMap added = events->rows().last().toMap();
    EXPECT_EQ(added.value(u"type"_qs).toString(), u"fruit_start");
    // The first id the fake hands out; it is negative, so it can't clash with the stored 7 and 8.
    EXPECT_EQ(added.value(u"id"_qs).toLongLong(), -1);
    EXPECT_EQ(setup->property("selectedGroup").toString(), QString());

    // A type outside the table: its raw key and no picture.
    const QVariantMap unknown = events->rows()[1].toMap();
    EXPECT_EQ(unknown.value(u"label"_qs).toString(), u"mystery");
    EXPECT_EQ(unknown.value(u"picture"_qs).toString(), QString());

    // A new date keeps hour, minute and the list's order; an empty note is stored.
    events->changeDate(7, QDate(2025, 3, 14));
    ASSERT_TRUE(UiHarness::waitFor([&] { return events->rows()[0].toMap().value(u"date"_qs).toDateTime().date() == QDate(2025, 3, 14); }));
    EXPECT_EQ(events->rows()[0].toMap().value(u"date"_qs).toDateTime().time(), QTime(8, 30));
    EXPECT_EQ(events->rows()[0].toMap().value(u"id"_qs).toLongLong(), 7);
    events->changeNote(8, QString());
    // The stored note is optional, and an absent one never equals a string. This passes only once
    // the empty note has reached the store.
    ASSERT_TRUE(UiHarness::waitFor([&] { return fake.repository.events[1].note() == QString(); }));
    // The same moment in two languages: German pads day and month and uses 24 hours, English puts
    // the month first and adds AM.
    EXPECT_EQ(GardenPlantEventsModel::dateText(QDateTime(QDate(2026, 3, 14), QTime(9, 5)), u"de"_qs), u"14.03.2026 09:05");
    EXPECT_EQ(GardenPlantEventsModel::dateText(QDateTime(QDate(2026, 3, 14), QTime(9, 5)), u"en"_qs), u"3/14/2026 9:05 AM");

    expand(u"calendarSection"_qs);
    ui.screenshot(u"garden_plant_events"_qs);
}

// Records an event against a store that refuses it. The failure must reach the model's signal and
// the cubit's state, with no saved signal beside it.
TEST_F(GardenPlantPageTest, AFailedStoreIsNeverReportedAsSaved)
{
    fake.repository.failWrites = true;
    loadedWith({fx::gardenPlant(1, fx::tree())});
    ASSERT_TRUE(openPage({1280, 900}));
    ASSERT_TRUE(ui.waitForItem(u"eventSetupSmall"_qs, 2000));
    QQuickItem *setup = statsui::findItem(ui, u"eventSetupSmall"_qs);
    auto *events = qobject_cast<GardenPlantEventsModel *>(setup->property("events").value<QObject *>());
    QSignalSpy saved(events, &GardenPlantEventsModel::saved);
    QSignalSpy failed(events, &GardenPlantEventsModel::failed);
    events->record(u"pruning"_qs);
    // The count is checked first because the failure may already be signalled within record(), and
    // wait() would then miss it.
    ASSERT_TRUE(failed.count() == 1 || failed.wait(2000));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(fake.cubit->state().failure != nullptr);
}

// For growtype S the dialog offers the coach. Deleting sends the event at once, but the garden
// page opens only after 100 ms of fake time.
TEST_F(GardenPlantPageTest, OptionsDialogShowsTheCoachForItsKindAndDeleteOpensTheGardenLater)
{
    domain::PlantArgs args;
    args.growtype = u"S"_qs;
    loadedWith({fx::gardenPlant(1, domain::Plant(6, u"Haselnuss"_qs, u"Corylus avellana"_qs, args))});
    QQuickItem *page = openPage({1280, 900});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenPlantMenu"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    QQuickItem *coach = statsui::findItem(ui, u"optionPruningCoach"_qs);
    ASSERT_NE(coach, nullptr);
    EXPECT_TRUE(coach->isVisible());
    EXPECT_EQ(text(u"optionPruningCoachSubtitle"_qs), u"Take photos and get pruning tips");
    ui.screenshot(u"garden_plant_options_dialog"_qs);

    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"optionDeletePlant"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"confirmDeleteYes"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    // The fake only records the event and keeps its garden state, so the plant is still loaded
    // while the delay runs.
    ASSERT_EQ(fake.sent.size(), 1);
    // std::get throws if another kind of event was sent, so this line checks the kind as well as
    // the id.
    EXPECT_EQ(std::get<application::RemoveGardenPlantEvent>(fake.sent.first()).gardenPlantId, 1);
    EXPECT_NE(router.topRouteName(), u"GardenDetailRoute");
    // 99 ms must not be enough and the next single millisecond must be, which pins the delay to
    // exactly 100.
    fake.scheduler->advance(99);
    EXPECT_NE(router.topRouteName(), u"GardenDetailRoute");
    fake.scheduler->advance(1);
    EXPECT_EQ(router.topRouteName(), u"GardenDetailRoute");
    EXPECT_EQ(router.stack().last().args.value(u"gardenId"_qs).toLongLong(), 12);
}

// The counterpart of the options test, with growtype PA.
TEST_F(GardenPlantPageTest, APlantWithoutCoachShowsNoCoachRow)
{
    domain::PlantArgs args;
    args.growtype = u"PA"_qs;
    loadedWith({fx::gardenPlant(1, domain::Plant(6, u"Thymian"_qs, u"Thymus vulgaris"_qs, args))});
    ASSERT_TRUE(openPage({1280, 900}));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"gardenPlantMenu"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    QQuickItem *coach = statsui::findItem(ui, u"optionPruningCoach"_qs);
    // The row exists but is hidden, so the item must be found first. A null here would mean a
    // renamed item, not a plant without coach.
    ASSERT_NE(coach, nullptr);
    EXPECT_FALSE(coach->isVisible());
}

// Two equal trees differ only in when they were pruned, so the link's text can depend on nothing
// but their events and the fixed date.
TEST_F(GardenPlantPageTest, TheSeasonStatusTicksTheCoachLinkOfAPlantPrunedInThisPhase)
{
    // The fake's 1 June 2026 is in the first third of summer (phase 4), when these trees want care.
    domain::PlantArgs args;
    args.growtype = u"B"_qs;
    // Sets the care phase to 4, the one the fake clock is in. The shared tree() has 0 and 9 here
    // and wouldn't be due.
    args.harvestmonth_other = u"4"_qs;
    const domain::Plant careNow(101, u"Apfel"_qs, u"Malus domestica"_qs, args);
    // 25 May counts into the same phase as 1 June, while 1 March falls into phase 1. Each event
    // belongs to another plant, so the store's filter by plant is needed too.
    fake.repository.events = {
        domain::GardenPlantEvent(7, 1, u"pruning"_qs, QDateTime(QDate(2026, 5, 25), QTime(8, 30))),
        domain::GardenPlantEvent(8, 2, u"pruning"_qs, QDateTime(QDate(2026, 3, 1), QTime(8, 30))),
    };
    loadedWith({fx::gardenPlant(1, careNow), fx::gardenPlant(2, careNow)});

    ASSERT_TRUE(openPage({1280, 900}));
    ASSERT_TRUE(ui.waitForItem(u"pruningCoachText"_qs, 2000));
    // The events are read asynchronously, so the text may change only some time after the link has
    // appeared.
    EXPECT_TRUE(UiHarness::waitFor([&] { return text(u"pruningCoachText"_qs) == u"Pruned this season"; }))
        << text(u"pruningCoachText"_qs).toStdString();
    EXPECT_TRUE(shown(u"pruningCoachLink"_qs));
    ui.screenshot(u"garden_plant_pruned_this_season"_qs);

    // Pruned in spring only: the link still offers the coach.
    ASSERT_TRUE(openPage({1280, 900}, "gardenPlantId: 2"));
    ASSERT_TRUE(ui.waitForItem(u"pruningCoachText"_qs, 2000));
    QQuickItem *builder = statsui::findItem(ui, u"prunedThisSeasonBuilder"_qs);
    ASSERT_NE(builder, nullptr);
    // Waits until the March pruning has been read. Without this the text below could be checked
    // before the events arrive and would prove nothing.
    ASSERT_TRUE(UiHarness::waitFor([&] { return builder->property("prunedPhases").value<QList<int>>() == QList<int>{1}; }));
    EXPECT_EQ(text(u"pruningCoachText"_qs), u"Start the pruning guide now");
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Opens the dialog from a small item of its own with the plant that the page holds, then checks
// title, card and the button that leads to the detail page.
TEST_F(GardenPlantPageTest, MapInfoDialogOfAPlantWithCopies)
{
    loadedWith({fx::gardenPlant(1, fx::tree(), 4.0, 3)});
    QQuickItem *page = openPage({1280, 900});
    ASSERT_NE(page, nullptr);
    QObject *plant = state(page)->plant();
    ASSERT_NE(plant, nullptr);
    QString error;
    // The dialog is opened by a QML function that wants an item as its root, so a bare item offers
    // an open() that C++ can call.
    QQuickItem *opener = statsui::place(ui,
                                        "import QtQuick\nimport Hortana.GardenPlant\n"
                                        "Item { id: root; anchors.fill: parent; function open(plant) { GardenPlantDialogs.showGardenPlantMapInfoDialog(root, plant) } }\n",
                                        &error);
    ASSERT_NE(opener, nullptr) << error.toStdString();
    // QML functions take their untyped arguments as QVariant, so the plant pointer has to be
    // wrapped to match the signature.
    ASSERT_TRUE(QMetaObject::invokeMethod(opener, "open", Q_ARG(QVariant, QVariant::fromValue(plant))));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_NE(statsui::findItem(ui, u"mapInfoTitle"_qs), nullptr) << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(text(u"mapInfoTitle"_qs), u"Apfel");
    // Under the buttons, the plant's Hortaplay card: 0.6 of the 900 px window high is the
    // largest 3 : 5 card, 324 × 540.
    QQuickItem *card = statsui::findItem(ui, u"hortaplayCardPopup"_qs);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_NEAR(card->width(), 324, 0.5);
    EXPECT_NEAR(card->height(), 540, 0.5);
    QQuickItem *cardName = statsui::findItem(ui, u"cardElement_name"_qs);
    ASSERT_NE(cardName, nullptr);
    // Makes sure the name found is the one on the card and not an element elsewhere in the window.
    EXPECT_TRUE(card->isAncestorOf(cardName));
    ui.screenshot(u"garden_plant_map_info_dialog"_qs);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"mapInfoOpen"_qs)));
    EXPECT_EQ(router.topRouteName(), u"GardenPlantDetailRoute") << router.lastError().toStdString();
}

} // namespace
