// The plant statistics and events dialogs in real scenes over sources a test sets and the
// map-services stand-in: the badge buttons' counts and rings, the statistics dialog with
// its ranks and nicknames and the top-100 above it, the events dialog's sections, flags
// and maps, and both buttons reached from the plant details page's controls row.
#include "plant_stats_fixture.h"

#include "../plant_cards/plant_cards_fixture.h"
#include "app/i18n/localization.h"
#include "application/search/result_cubit.h"
#include "domain/core/logger.h"
#include "presentation/map/map_view.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/tile_layer.h"
#include "presentation/plant_cards/card_designs.h"
#include "presentation/plant_stats/plant_events_model.h"
#include "presentation/plant_stats/plant_stats_model.h"
#include "support/map_services_stand_in.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <algorithm>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimeZone>

using namespace hortana;
using namespace hortana::presentation;
using hortana::test::UiHarness;
namespace ps = hortana::test::plantstats;
namespace pc = hortana::test::plantcards;
namespace statsui = hortana::test::statsui;

namespace {

class PlantStatsScenesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        sources.hosts = server.hosts();
        sources.install();
    }
    void TearDown() override
    {
        ps::FakeSources::uninstall();
        CardDesigns::instance().install(nullptr);
    }

    // A window of `size` holding `qml` (a body that imports what it needs).
    QQuickItem *scene(const QByteArray &qml, QSize size = {480, 800})
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        QString error;
        QQuickItem *item = statsui::place(ui, "import QtQuick\nimport Hortana.PlantStats\n" + qml, &error);
        EXPECT_TRUE(item) << error.toStdString();
        return item;
    }
    QQuickItem *find(const QString &name) const { return statsui::findItem(ui, name); }
    // Every item named `name` under `root` (popups included when root is the window's).
    QList<QQuickItem *> all(const QString &name, QQuickItem *root = nullptr) const
    {
        if (!root) {
            root = ui.window()->contentItem();
            while (root->parentItem())
                root = root->parentItem();
        }
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == name)
                found.append(item);
            pending.append(item->childItems());
        }
        return found;
    }
    QList<QQuickItem *> shown(const QString &name, QQuickItem *root = nullptr) const
    {
        QList<QQuickItem *> list;
        for (QQuickItem *item : all(name, root))
            if (item->isVisible())
                list.append(item);
        return list;
    }
    static QString textOf(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }
    QQuickItem *popupItem(const char *name) const
    {
        QObject *popup = ui.waitForPopup(QString::fromLatin1(name));
        return popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    }

    // Three types, one unknown; flags with and without a place, and none.
    void threeTypes()
    {
        const QDateTime t0(QDate(2026, 5, 10), QTime(9, 0), Qt::UTC);
        sources.events = {
            ps::event(1, u"fruit_start"_qs, t0, 48.1372, 11.5756, u"de"_qs, u"Boskoop"_qs),
            ps::event(2, u"pruning"_qs, t0.addDays(-2), 47.0, 8.3, u"CH"_qs, u"Hecke am Bach"_qs),
            ps::event(3, u"fruit_start"_qs, t0.addDays(-3), std::nullopt, std::nullopt, u"AT"_qs),
            ps::event(4, u"mulching"_qs, t0.addDays(-4), 51.3, 9.5, {}, u"Beet 3"_qs),
            ps::event(5, u"pruning"_qs, t0.addDays(-6), 52.5, 13.4, u"XYZ"_qs, u"Alte Linde"_qs),
            ps::event(6, u"fruit_start"_qs, t0.addDays(-9), 50.1, 8.7, u"DE"_qs, u"Goldparmäne"_qs)};
        sources.events[3].postalCode = u"34117"_qs;
        sources.events[0].postalCode = u"80331"_qs;
        sources.plants.insert(7, domain::Plant(7, u"Apfel"_qs, u"Malus domestica"_qs));
    }

    test::MapServicesStandIn server;
    ps::FakeSources sources;
    UiHarness ui;
};

} // namespace

TEST_F(PlantStatsScenesTest, TheStatsButtonShowsTheSumOrARingUntilTheRecordIsThere)
{
    ps::Gate gate;
    sources.gates.insert(4, &gate);
    sources.statsFor = {{1, ps::record({90, 5, 2, 1, 1})}, {2, ps::record({100, 0, 0, 0, 0})},
                        {3, ps::record({0, 0, 0, 0, 0})},  {4, ps::record({1, 0, 0, 0, 0})},
                        {5, domain::Json{{"in_gardens", "many"}}}};
    QQuickItem *row = scene("Row { x: 24; y: 24; spacing: 28\n"
                            "  Repeater { model: [1, 2, 3, 4, 5]; StatsFab { required property int modelData; plantId: modelData } }\n"
                            "}",
                            {360, 100});
    ASSERT_TRUE(row);
    ASSERT_TRUE(UiHarness::waitFor([&] { return sources.statsCalls.size() == 5; }));
    struct Case
    {
        int id;
        bool badge;
        const char *text;
        bool ring;
    };
    const Case cases[] = {{1, true, "99", false}, {2, true, "99+", false}, {3, false, "", false},
                          {4, false, "", true},   {5, false, "", true}};
    for (const Case &c : cases) {
        QQuickItem *fab = find(u"stats_%1"_qs.arg(c.id));
        ASSERT_TRUE(fab) << c.id;
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"fabBadge"_qs, fab).size() == (c.badge ? 1 : 0); }))
            << c.id;
        EXPECT_EQ(shown(u"fabRing"_qs, fab).size(), c.ring ? 1 : 0) << c.id;
        if (c.badge) {
            EXPECT_EQ(textOf(all(u"fabBadgeText"_qs, fab).value(0)), QString::fromLatin1(c.text));
            // The badge lies over the corner, 4 past the round button's top and right edges.
            QQuickItem *badge = all(u"fabBadge"_qs, fab).value(0);
            auto *round = fab->property("background").value<QQuickItem *>();
            EXPECT_DOUBLE_EQ(badge->x() + badge->width(), round->x() + round->width() + 4);
            EXPECT_DOUBLE_EQ(badge->y(), round->y() - 4);
            EXPECT_GE(badge->width(), 18);
        }
    }
    ui.screenshot(u"plant_stats_fab_badges"_qs);
    gate.open();
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"fabBadge"_qs, find(u"stats_4"_qs)).size() == 1; }));
    EXPECT_EQ(sources.statsCalls.size(), 5) << "each button fetched once";
}

TEST_F(PlantStatsScenesTest, TheStatisticsDialogShowsRanksNicknamesAndOpensTheTop100AboveIt)
{
    ps::Gate gate;
    sources.gate = &gate;
    sources.stats = ps::record({12, 9, 7, 3, 4}, {1, 2, 3, 4}, {u"Mispelchen"_qs, u"Alte Mispel"_qs, u"Nespoli"_qs});
    for (int i = 0; i < 150; ++i)
        sources.rows.append(domain::Json{{"name_latin", "Planta " + std::to_string(i)}, {"in_gardens", i}});
    ASSERT_TRUE(scene("StatsFab { x: 200; y: 40; plantId: 7 }", {560, 900}));
    gate.open();
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"fabBadge"_qs).size() == 1; }));
    sources.gate = nullptr;

    ps::Gate dialogGate;
    sources.gate = &dialogGate;
    ASSERT_TRUE(ui.click(u"stats_7"_qs));
    ASSERT_TRUE(popupItem("plantStatsPopup"));
    EXPECT_TRUE(find(u"plantStatsLoading"_qs)->isVisible());
    ui.screenshot(u"plant_stats_dialog_loading"_qs);
    dialogGate.open();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !find(u"plantStatsLoading"_qs)->isVisible(); }));
    sources.gate = nullptr;
    EXPECT_EQ(sources.statsCalls.size(), 2) << "the dialog runs its own fetch";

    QStringList values, badges;
    for (int i = 0; i < 5; ++i) {
        QQuickItem *card = find(u"statCard%1"_qs.arg(i));
        ASSERT_TRUE(card);
        values.append(textOf(all(u"statValue"_qs, card).value(0)));
        QQuickItem *badge = all(u"rankBadge"_qs, card).value(0);
        badges.append(badge && badge->isVisible() ? u"shown"_qs : u"-"_qs);
    }
    EXPECT_EQ(values, (QStringList{u"12"_qs, u"9"_qs, u"7"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(badges, (QStringList{u"shown"_qs, u"shown"_qs, u"shown"_qs, u"shown"_qs, u"-"_qs}));
    QStringList chips;
    for (QQuickItem *chip : shown(u"nicknameChip"_qs))
        chips.append(chip->property("text").toString());
    EXPECT_EQ(chips, (QStringList{u"Mispelchen"_qs, u"Alte Mispel"_qs, u"Nespoli"_qs}));
    ui.screenshot(u"plant_stats_dialog_loaded"_qs);

    ASSERT_TRUE(ui.click(find(u"plantStatsTitle"_qs)));
    QQuickItem *top = popupItem("plantTop100Popup");
    ASSERT_TRUE(top);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !find(u"top100Loading"_qs)->isVisible(); }));
    auto *list = qobject_cast<QQuickItem *>(find(u"top100Rows"_qs));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("count").toInt(), 100);
    // Only the rows in view are built.
    EXPECT_LT(all(u"top100Row"_qs, list).size(), 40);
    EXPECT_EQ(textOf(all(u"top100Position"_qs, list).value(0)), u"#1"_qs);
    EXPECT_EQ(textOf(all(u"top100Name"_qs, list).value(0)), u"Planta 149"_qs);
    ui.screenshot(u"plant_stats_top100"_qs);
    QObject *statsPopup = ui.openPopup(u"plantStatsPopup"_qs);
    ASSERT_TRUE(statsPopup) << "the statistics dialog stays open under the top-100";

    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_FALSE(ui.openPopup(u"plantTop100Popup"_qs));
    EXPECT_TRUE(ui.openPopup(u"plantStatsPopup"_qs)) << "closing the top-100 returns to the statistics";
}

TEST_F(PlantStatsScenesTest, APlantNobodyUsesOrAFailedFetchShowsPlainCards)
{
    struct Case
    {
        const char *name;
        domain::Json record;
        bool fail;
        QStringList values;
    };
    domain::Json garbled = ps::record({4, 2, 0, 0, 0}, {1, 1, 0, 0}, {u"Mispelchen"_qs});
    garbled["by_users"] = "x";
    const Case cases[] = {{"unused", ps::record({0, 0, 0, 0, 0}), false, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs}},
                          {"garbled", garbled, false, {u"4"_qs, u"2"_qs, u"0"_qs, u"0"_qs, u"0"_qs}},
                          {"failed", {}, true, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs}}};
    for (const Case &c : cases) {
        sources.stats = c.record;
        sources.statsFail = c.fail;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.PlantStats"_qs, u"PlantStatsPopup"_qs, {{u"plantId"_qs, 7}}, {560, 800}));
        QObject *popup = ui.window()->property("page").value<QObject *>();
        ASSERT_TRUE(popup);
        QMetaObject::invokeMethod(popup, "open");
        ASSERT_TRUE(popupItem("plantStatsPopup")) << c.name;
        ASSERT_TRUE(UiHarness::waitFor([&] { return !find(u"plantStatsLoading"_qs)->isVisible(); })) << c.name;
        QStringList values;
        for (int i = 0; i < 5; ++i)
            values.append(textOf(all(u"statValue"_qs, find(u"statCard%1"_qs.arg(i))).value(0)));
        EXPECT_EQ(values, c.values) << c.name;
        EXPECT_FALSE(find(u"plantStatsNicknames"_qs)->isVisible()) << c.name;
        if (std::string(c.name) == "unused") {
            EXPECT_TRUE(shown(u"rankBadge"_qs).isEmpty());
        }
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(PlantStatsScenesTest, AFailedTop100LoadShowsTheTitleOverAnEmptyList)
{
    sources.rowsFail = true;
    const domain::LogSink before = domain::setLogSink([](auto &&...) {});
    ASSERT_TRUE(ui.loadPopup(u"Hortana.PlantStats"_qs, u"PlantTop100Popup"_qs, {}, {560, 800}));
    QMetaObject::invokeMethod(ui.window()->property("page").value<QObject *>(), "open");
    ASSERT_TRUE(popupItem("plantTop100Popup"));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !find(u"top100Loading"_qs)->isVisible(); }));
    domain::setLogSink(before);
    EXPECT_TRUE(find(u"top100Title"_qs)->isVisible());
    EXPECT_EQ(find(u"top100Rows"_qs)->property("count").toInt(), 0);
}

TEST_F(PlantStatsScenesTest, TheEventsDialogGroupsByTypeAndOpensThePlacesOnSatelliteMaps)
{
    threeTypes();
    ASSERT_TRUE(scene("PlantEventsFab { x: 200; y: 40; plantId: 7 }", {560, 860}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"fabBadge"_qs).size() == 1; }));
    EXPECT_EQ(textOf(find(u"fabBadgeText"_qs)), u"6"_qs);
    ASSERT_TRUE(ui.click(u"plant_events_7"_qs));
    ASSERT_TRUE(popupItem("plantEventsPopup"));
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"plantEventsTitle"_qs)->isVisible(); }));
    EXPECT_EQ(textOf(find(u"plantEventsTitle"_qs)), u"Plant events - Malus domestica"_qs);
    EXPECT_EQ(sources.eventCalls, (QList<std::pair<qint64, int>>{{7, 100}, {7, 20}}));

    QStringList headers;
    for (QQuickItem *header : shown(u"eventSectionHeader"_qs))
        headers.append(textOf(header));
    // Ordered by each type's newest event; a type without a label shows its key.
    EXPECT_EQ(headers, (QStringList{u"Fruit start"_qs, u"Pruning"_qs, u"mulching"_qs}));
    QStringList rows;
    for (QQuickItem *row : shown(u"eventRow"_qs))
        rows.append(textOf(all(u"eventNickname"_qs, row).value(0)) + u'|' + textOf(all(u"eventCoordinates"_qs, row).value(0)) +
                    u'|' + QString::number(shown(u"eventFlag"_qs, row).size()));
    EXPECT_EQ(rows, (QStringList{u"Boskoop|48.1 / 11.6|1"_qs, u"-|- / -|1"_qs, u"Goldparmäne|50.1 / 8.7|1"_qs,
                                 u"Hecke am Bach|47.0 / 8.3|1"_qs, u"Alte Linde|52.5 / 13.4|1"_qs,
                                 u"Beet 3|51.3 / 9.5|0"_qs}));
    ui.screenshot(u"plant_events_dialog"_qs);

    // The pin of the first section: all its events with a place, over central Europe.
    ASSERT_TRUE(ui.click(shown(u"eventTypeMapButton"_qs).value(0)));
    ASSERT_TRUE(popupItem("eventTypeMapPopup")) << ui.errors().join(u'\n').toStdString();
    auto *typeMap = qobject_cast<MapView *>(find(u"eventTypeMap"_qs));
    ASSERT_TRUE(typeMap);
    EXPECT_EQ(typeMap->latitude(), 51.0);
    EXPECT_EQ(typeMap->longitude(), 10.0);
    EXPECT_EQ(typeMap->zoom(), 5.0);
    EXPECT_EQ(typeMap->minZoom(), 4.0);
    EXPECT_EQ(typeMap->maxZoom(), 7.0);
    EXPECT_EQ(qobject_cast<MarkerLayer *>(find(u"eventTypeMarkers"_qs))->count(), 2);
    auto *typeTiles = qobject_cast<TileLayer *>(find(u"eventTypeTiles"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return typeTiles->wantedTileCount() > 0 && typeTiles->loadedTileCount() == typeTiles->wantedTileCount(); }, 15000));
    ui.screenshot(u"plant_events_type_map"_qs);
    QMetaObject::invokeMethod(ui.openPopup(u"eventTypeMapPopup"_qs), "close");
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.openPopup(u"plantEventsPopup"_qs));

    // A flag without a place does nothing; one with a place opens its map.
    QList<QQuickItem *> flags = shown(u"eventFlag"_qs);
    ASSERT_EQ(flags.size(), 5);
    ASSERT_TRUE(ui.click(flags[1]));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_FALSE(ui.openPopup(u"eventLocationPopup"_qs));
    ASSERT_TRUE(ui.click(flags[0]));
    ASSERT_TRUE(popupItem("eventLocationPopup"));
    auto *map = qobject_cast<MapView *>(find(u"eventLocationMap"_qs));
    ASSERT_TRUE(map);
    EXPECT_NEAR(map->latitude(), 48.1372, 1e-6);
    EXPECT_NEAR(map->longitude(), 11.5756, 1e-6);
    EXPECT_EQ(map->zoom(), 6.0);
    EXPECT_EQ(qobject_cast<MarkerLayer *>(find(u"eventLocationPin"_qs))->count(), 1);
    EXPECT_EQ(textOf(all(u"eventLocationAttribution"_qs).value(0)->childItems().value(0)),
              u"© Esri, DigitalGlobe, Earthstar Geographics"_qs);
    auto *tiles = qobject_cast<TileLayer *>(find(u"eventLocationTiles"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return tiles->wantedTileCount() > 0 && tiles->loadedTileCount() == tiles->wantedTileCount(); }, 15000));
    // Both maps draw the same imagery, and the first may have fetched some of the second's tiles
    // for it: among the satellite tiles the server was asked for are the location's zoom.
    const auto requests = server.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto &request) {
        return request.path.startsWith(u"/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/6/"_qs);
    }));
    for (const auto &request : requests)
        EXPECT_TRUE(request.userAgent.contains("com.quillmere.hortana")) << request.userAgent.toStdString();
    ui.screenshot(u"plant_events_location_map"_qs);
    QMetaObject::invokeMethod(ui.openPopup(u"eventLocationPopup"_qs), "close");
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.openPopup(u"plantEventsPopup"_qs)) << ui.errors().join(u'\n').toStdString();

    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantStatsScenesTest, NoEventsOrAFailedLoadSayNoRecentEvents)
{
    ASSERT_TRUE(scene("PlantEventsFab { x: 200; y: 40; plantId: 7 }", {560, 600}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !find(u"plant_events_7"_qs)->property("waiting").toBool(); }));
    EXPECT_TRUE(shown(u"fabBadge"_qs).isEmpty());
    EXPECT_TRUE(shown(u"fabRing"_qs).isEmpty());
    ASSERT_TRUE(ui.click(u"plant_events_7"_qs));
    ASSERT_TRUE(popupItem("plantEventsPopup"));
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"plantEventsEmpty"_qs)->isVisible(); }));
    EXPECT_EQ(textOf(find(u"plantEventsEmpty"_qs)), ui.localization().translations().text(u"NO_RECENT_EVENTS"_qs));
    EXPECT_FALSE(find(u"plantEventsTitle"_qs)->isVisible());
}

TEST_F(PlantStatsScenesTest, MapsOfPointsOffTheMapOrWithoutPlacesOpenCalmly)
{
    struct Case
    {
        double latitude, longitude;
        double centreLatitude, centreLongitude;
        int pins;
    };
    const Case cases[] = {{0, 0, 0, 0, 1}, {95, 10, 85.0511, 10, 1}, {qQNaN(), 10, 0, 10, 0}};
    for (const Case &c : cases) {
        ASSERT_TRUE(ui.loadPopup(u"Hortana.PlantStats"_qs, u"EventLocationPopup"_qs,
                                 {{u"latitude"_qs, c.latitude}, {u"longitude"_qs, c.longitude}}, {500, 500}));
        QMetaObject::invokeMethod(ui.window()->property("page").value<QObject *>(), "open");
        ASSERT_TRUE(popupItem("eventLocationPopup"));
        auto *map = qobject_cast<MapView *>(find(u"eventLocationMap"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return map->isReady(); }));
        EXPECT_NEAR(map->latitude(), c.centreLatitude, 1e-3) << c.latitude;
        EXPECT_NEAR(map->longitude(), c.centreLongitude, 1e-6) << c.latitude;
        EXPECT_EQ(qobject_cast<MarkerLayer *>(find(u"eventLocationPin"_qs))->count(), c.pins) << c.latitude;
    }

    // No event of the type has both coordinates: central Europe, no markers.
    const QDateTime t0 = QDateTime::currentDateTimeUtc();
    QVariantList events{PlantEventsModel::eventMap(ps::event(1, u"pruning"_qs, t0, 48.0)),
                        PlantEventsModel::eventMap(ps::event(2, u"fruit_end"_qs, t0, 48.0, 11.0))};
    ASSERT_TRUE(ui.loadPopup(u"Hortana.PlantStats"_qs, u"EventTypeMapPopup"_qs,
                             {{u"eventType"_qs, u"pruning"_qs}, {u"events"_qs, events}}, {600, 600}));
    QMetaObject::invokeMethod(ui.window()->property("page").value<QObject *>(), "open");
    ASSERT_TRUE(popupItem("eventTypeMapPopup"));
    auto *map = qobject_cast<MapView *>(find(u"eventTypeMap"_qs));
    EXPECT_EQ(map->latitude(), 51.0);
    EXPECT_EQ(map->zoom(), 5.0);
    EXPECT_EQ(qobject_cast<MarkerLayer *>(find(u"eventTypeMarkers"_qs))->count(), 0);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantStatsScenesTest, TheDetailsPagesControlsRowOpensBothDialogsAndFetchesOnce)
{
    auto cubit = std::make_shared<application::ResultCubit>();
    CardDesigns::instance().install(cubit);
    threeTypes();
    sources.stats = ps::record({3, 1, 1, 6, 2}, {5, 9, 9, 2}, {u"Boskoop"_qs});
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDetails"_qs, u"PlantDetailsScrollable"_qs, {{u"plant"_qs, pc::plantMap()}},
                            {420, 860}));
    QQuickItem *controls = find(u"detailsControls"_qs);
    ASSERT_TRUE(controls);
    QQuickItem *stats = all(u"stats_7"_qs, controls).value(0);
    QQuickItem *events = all(u"plant_events_7"_qs, controls).value(0);
    ASSERT_TRUE(stats && events);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(u"fabBadge"_qs, controls).size() == 2; }));
    EXPECT_EQ(textOf(all(u"fabBadgeText"_qs, stats).value(0)), u"13"_qs);
    EXPECT_EQ(textOf(all(u"fabBadgeText"_qs, events).value(0)), u"6"_qs);
    ui.screenshot(u"plant_details_stats_buttons"_qs);

    // A resize and a new plant value of the same id do not fetch again.
    ui.window()->resize(800, 600);
    ui.window()->property("page").value<QObject *>()->setProperty("plant", pc::plantMap([](domain::PlantArgs &a) {
        a.height = 4.0;
    }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.window()->width() == 800; }));
    (void)ui.waitUntilStill();
    EXPECT_EQ(sources.statsCalls, QList<qint64>{7});
    EXPECT_EQ(sources.eventCalls.size(), 1);
    ui.window()->resize(420, 860);

    // The legend's long press opens the statistics.
    QQuickItem *legend = find(u"legendButton"_qs);
    ASSERT_TRUE(legend);
    const QPoint at = statsui::centreOf(legend);
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, at);
    const bool opened = UiHarness::waitFor([&] { return ui.openPopup(u"plantStatsPopup"_qs) != nullptr; }, 10000);
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(ui.openPopup(u"legendPopup"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !find(u"plantStatsLoading"_qs)->isVisible(); }));
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(ui.settlePopups());

    ASSERT_TRUE(ui.click(stats));
    ASSERT_TRUE(popupItem("plantStatsPopup"));
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(events));
    ASSERT_TRUE(popupItem("plantEventsPopup"));
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"plantEventsTitle"_qs)->isVisible(); }));
    EXPECT_EQ(shown(u"eventSectionHeader"_qs).size(), 3);
    ui.screenshot(u"plant_details_events_dialog"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
