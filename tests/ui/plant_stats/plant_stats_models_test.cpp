// The view models of the plant statistics dialogs over sources a test sets: the usage
// record with its ranks and a partial take-over, the top-100 ranking, the events grouped
// by type with their dates and coordinates, answers dropped after the model went or for
// an earlier plant, and the markers of the event maps.
#include "plant_stats_fixture.h"

#include "domain/core/logger.h"
#include "presentation/map/marker_layer.h"
#include "presentation/plant_stats/event_location_model.h"
#include "presentation/plant_stats/event_map_markers.h"
#include "presentation/plant_stats/event_type_map_model.h"
#include "presentation/plant_stats/plant_events_model.h"
#include "presentation/plant_stats/plant_stats_model.h"
#include "presentation/plant_stats/plant_top100_model.h"
#include "support/ui_harness.h"

#include <QTimeZone>

#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace hortana;
using namespace hortana::presentation;
using hortana::test::UiHarness;
namespace ps = hortana::test::plantstats;

namespace {

// Drives the statistics view models against sources held in the fixture and compares what they
// show. A test fills the fields of the sources, gives a model its plant, calls load and waits
// until loading ends before it looks at results. SetUp installs the sources and TearDown removes
// them while the member they point to is still alive. The text and marker functions that need no
// sources are tested outside the fixture.
class PlantStatsModelsTest : public ::testing::Test
{
protected:
    void SetUp() override { sources.install(); }
    void TearDown() override { ps::FakeSources::uninstall(); }

    static bool settled(const PlantStatsModel &model) { return UiHarness::waitFor([&] { return !model.loading(); }); }

    ps::FakeSources sources;
};

// Keeps the order of the cards, so a comparison checks their order too. A card without a value
// would read as 0.
QList<qint64> valuesOf(const PlantStatsModel &model)
{
    QList<qint64> values;
    for (const QVariant &card : model.cards())
        values.append(card.toMap().value(u"value"_qs).toLongLong());
    return values;
}

// A missing rank would read as 0 here, so an expected -1 proves that the model set it.
QList<qint64> ranksOf(const PlantStatsModel &model)
{
    QList<qint64> ranks;
    for (const QVariant &card : model.cards())
        ranks.append(card.toMap().value(u"rank"_qs).toLongLong());
    return ranks;
}

} // namespace

TEST_F(PlantStatsModelsTest, APlantNobodyUsesHasFiveZerosNoRanksAndNoBadge)
{
    PlantStatsModel model;
    model.setPlantId(7);
    model.load();
    ASSERT_TRUE(settled(model));
    EXPECT_TRUE(model.arrived());
    EXPECT_EQ(valuesOf(model), (QList<qint64>{0, 0, 0, 0, 0}));
    // The ratings card has no rank at all; the others rank 0, which shows nothing.
    EXPECT_EQ(ranksOf(model), (QList<qint64>{0, 0, 0, 0, -1}));
    EXPECT_TRUE(model.nicknames().isEmpty());
    EXPECT_EQ(model.badgeCount(), 0);
    EXPECT_EQ(sources.statsCalls, QList<qint64>{7});
}

TEST_F(PlantStatsModelsTest, TheRecordsCountsRanksAndNicknamesAreTakenOverInOrder)
{
    sources.stats = ps::record({40, 30, 20, 8, 1}, {1, 2, 3, 4}, {u"Mispelchen"_qs, u"Alte Mispel"_qs});
    PlantStatsModel model;
    model.setPlantId(7);
    model.load();
    ASSERT_TRUE(settled(model));
    EXPECT_EQ(valuesOf(model), (QList<qint64>{40, 30, 20, 8, 1}));
    EXPECT_EQ(ranksOf(model), (QList<qint64>{1, 2, 3, 4, -1}));
    EXPECT_EQ(model.nicknames(), (QStringList{u"Mispelchen"_qs, u"Alte Mispel"_qs}));
    // The badge is the sum of the five counts: 40 + 30 + 20 + 8 + 1 = 99.
    EXPECT_EQ(model.badgeCount(), 99);
    // A second load of the same plant asks nothing.
    model.load();
    EXPECT_EQ(sources.statsCalls.size(), 1);
}

TEST_F(PlantStatsModelsTest, AValueThatIsNoIntegerKeepsWhatWasTakenBeforeAndNoNicknames)
{
    sources.stats = ps::record({3, 2, 1, 0, 0}, {}, {u"Mispelchen"_qs});
    // Gardens, unique gardens and users come before this field and keep 3, 2 and 1. The nicknames
    // in the same record are not taken.
    sources.stats["plant_events"] = "many";
    PlantStatsModel model;
    model.setPlantId(7);
    model.load();
    ASSERT_TRUE(settled(model));
    EXPECT_FALSE(model.arrived()) << "the badge button keeps its ring";
    EXPECT_EQ(valuesOf(model), (QList<qint64>{3, 2, 1, 0, 0}));
    EXPECT_TRUE(model.nicknames().isEmpty());

    // A failed fetch: zeros, no nicknames, out of the loading state.
    sources.statsFail = true;
    // A fresh model, so the zeros expected below cannot be left over from the partial record
    // above.
    PlantStatsModel failed;
    failed.setPlantId(8);
    failed.load();
    ASSERT_TRUE(settled(failed));
    EXPECT_FALSE(failed.arrived());
    EXPECT_EQ(valuesOf(failed), (QList<qint64>{0, 0, 0, 0, 0}));
}

TEST_F(PlantStatsModelsTest, RanksGiveTrophyMedalsAHashOrNothing)
{
    struct Case
    {
        int rank;
        bool visible;
        const char *icon;
        const char *color;
        const char *text;
    };
    const Case cases[] = {{1, true, "emoji_events", "#ffc107", "#1"},
                          {2, true, "military_tech", "#9e9e9e", "#2"},
                          {3, true, "military_tech", "#795548", "#3"},
                          {4, true, "tag", "#607d8b", "#4"},
                          {0, false, "", "", ""}};
    for (const Case &c : cases) {
        const QVariantMap badge = PlantStatsModel::rankBadge(c.rank);
        EXPECT_EQ(badge.value(u"visible"_qs).toBool(), c.visible) << c.rank;
        // For rank 0 only the visible flag is checked; the empty strings in its row are never
        // compared.
        if (!c.visible)
            continue;
        EXPECT_EQ(badge.value(u"icon"_qs).toString(), QString::fromLatin1(c.icon)) << c.rank;
        // name() gives the colour without its alpha, which is why the two translucent colours are
        // checked by alpha separately.
        EXPECT_EQ(badge.value(u"color"_qs).value<QColor>().name(), QString::fromLatin1(c.color)) << c.rank;
        EXPECT_EQ(badge.value(u"text"_qs).toString(), QString::fromLatin1(c.text)) << c.rank;
        EXPECT_NEAR(badge.value(u"fillColor"_qs).value<QColor>().alphaF(), 0.15, 0.01);
        EXPECT_NEAR(badge.value(u"outlineColor"_qs).value<QColor>().alphaF(), 0.4, 0.01);
    }
}

TEST_F(PlantStatsModelsTest, AnAnswerAfterTheModelWentOrForAnEarlierPlantIsDropped)
{
    ps::Gate gate;
    sources.gate = &gate;
    {
        // All three models are destroyed at the end of this block while their requests still wait
        // at the gate.
        auto gone = std::make_unique<PlantStatsModel>();
        gone->setPlantId(7);
        gone->load();
        auto goneEvents = std::make_unique<PlantEventsModel>();
        goneEvents->setPlantId(7);
        goneEvents->load();
        auto goneTop = std::make_unique<PlantTop100Model>();
        goneTop->load();
    }
    // Resumes the held answers with no model left to take them. Nothing is expected explicitly:
    // this part passes if the late answers do no harm.
    gate.open();
    QCoreApplication::processEvents();
    // From here on only the gate for plant 7 holds anything, so plant 9 is answered without delay.
    sources.gate = nullptr;

    // The answer about plant 7 comes after the one about plant 9, which the model shows now.
    ps::Gate seven;
    sources.gates.insert(7, &seven);
    sources.statsFor.insert(7, ps::record({5, 0, 0, 0, 0}));
    sources.statsFor.insert(9, ps::record({11, 0, 0, 0, 0}));
    // Both plants are answered from this one list, so the events model has a single event once
    // plant 9 is in.
    sources.events = {ps::event(1, u"pruning"_qs, QDateTime::currentDateTimeUtc())};
    PlantStatsModel model;
    PlantEventsModel events;
    // The request for 7 is still held when the models move on to 9, so two requests per model are
    // under way in the wrong order.
    for (const qint64 id : {7, 9}) {
        model.setPlantId(id);
        model.load();
        events.setPlantId(id);
        events.load();
    }
    ASSERT_TRUE(settled(model));
    EXPECT_EQ(model.badgeCount(), 11);
    // Makes the late answer about plant 7 an empty one. If the model accepted it, the count would
    // fall from 1 to 0.
    sources.events.clear();
    seven.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.badgeCount(), 11);
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(events.count(), 1) << "the later empty answer about plant 7 is dropped";
    // The first 7 came from the destroyed model, the second from the held request, and the 9 from
    // the current one.
    EXPECT_EQ(sources.statsCalls, (QList<qint64>{7, 7, 9}));
}

TEST_F(PlantStatsModelsTest, TheTop100AreTheHundredBestScoredRowsNumberedFromOne)
{
    // 150 rows scored 0 .. 149 in a shuffled order, one without a name and one without counts.
    for (int i = 0; i < 150; ++i) {
        // 67 and 150 have no common factor, so each score from 0 to 149 turns up exactly once: i =
        // 1 gives 67, i = 2 gives 134, i = 3 gives 51.
        const int score = (i * 67) % 150;
        domain::Json row = {{"plant_id", i}, {"name_latin", "Plant " + std::to_string(score)}};
        // The score is split over two counts that add up to it again, 149 being 74 + 75. The null
        // count must be taken as zero and not as an error.
        if (score > 0)
            row.update(domain::Json{{"in_gardens", score / 2}, {"by_users", score - score / 2}, {"plant_events", nullptr}});
        // The best row loses its name, so the missing name shows up at position #1 as "-".
        if (score == 149)
            row.erase("name_latin");
        sources.rows.append(row);
    }
    const QList<PlantTop100Model::Row> ranked = PlantTop100Model::ranked(sources.rows);
    ASSERT_EQ(ranked.size(), 100);
    // The hundred best of 0 to 149 run from 149 down to 50.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ranked[i].score, 149 - i);

    PlantTop100Model model;
    model.load();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model.loading(); }));
    ASSERT_EQ(model.rowCount(), 100);
    EXPECT_EQ(model.data(model.index(0), PlantTop100Model::PositionRole).toString(), u"#1"_qs);
    EXPECT_EQ(model.data(model.index(0), PlantTop100Model::NameRole).toString(), u"-"_qs);
    EXPECT_EQ(model.data(model.index(0), PlantTop100Model::ScoreRole).toString(), u"149"_qs);
    EXPECT_EQ(model.data(model.index(99), PlantTop100Model::PositionRole).toString(), u"#100"_qs);
    // Index 99 holds score 50, and the rows are named after their score.
    EXPECT_EQ(model.data(model.index(99), PlantTop100Model::NameRole).toString(), u"Plant 50"_qs);

    // Seven rows: all of them, "#1" to "#7"; the row without counts last.
    const QList<domain::Json> seven = {
        {{"name_latin", "A"}, {"in_gardens", 1}},  {{"name_latin", "B"}, {"plant_ratings", 9}},
        {{"name_latin", "C"}},                      {{"name_latin", "D"}, {"in_unique_gardens", 3}},
        {{"name_latin", "E"}, {"by_users", 2}},    {{"name_latin", "F"}, {"plant_events", 5}},
        {{"name_latin", "G"}, {"in_gardens", 4}, {"plant_ratings", 3}}};
    QStringList names;
    for (const auto &row : PlantTop100Model::ranked(seven))
        names.append(row.name);
    // The scores are B 9, G 4 + 3 = 7, F 5, D 3, E 2, A 1 and C 0, so each of the five counts has
    // a part in the order.
    EXPECT_EQ(names, (QStringList{u"B"_qs, u"G"_qs, u"F"_qs, u"D"_qs, u"E"_qs, u"A"_qs, u"C"_qs}));
}

TEST_F(PlantStatsModelsTest, AFailedTop100LoadIsLoggedAndLeavesTheListEmpty)
{
    QStringList logged;
    // The sink is global and writes into the local list, so the previous one is kept to be put
    // back.
    const domain::LogSink before = domain::setLogSink(
        [&](const QString &level, const QString &message, const QString &, const QString &) {
            logged.append(level + u' ' + message);
        });
    sources.rowsFail = true;
    PlantTop100Model failed;
    failed.load();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !failed.loading(); }));
    EXPECT_EQ(failed.rowCount(), 0);

    // A count that is no integer fails the whole load as well.
    sources.rowsFail = false;
    // The first row is valid, yet the list stays empty: one bad count, here a string, discards the
    // good rows too.
    sources.rows = {{{"name_latin", "A"}, {"in_gardens", 2}}, {{"name_latin", "B"}, {"in_gardens", "2"}}};
    PlantTop100Model garbled;
    garbled.load();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !garbled.loading(); }));
    EXPECT_EQ(garbled.rowCount(), 0);
    // Put back before the size check, because a failing ASSERT leaves the function at once and the
    // list dies with it.
    domain::setLogSink(before);
    ASSERT_EQ(logged.size(), 2) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(logged[0].startsWith(u"error Top100 load failed: analytics unreachable"_qs)) << logged[0].toStdString();
    // The message begins with the name of the field that could not be read.
    EXPECT_TRUE(logged[1].startsWith(u"error Top100 load failed: in_gardens"_qs)) << logged[1].toStdString();
}

TEST_F(PlantStatsModelsTest, EventsAreGroupedByTypeInTheOrderOfEachTypesNewestEvent)
{
    // Noon UTC keeps the calendar day the same in local time for offsets from UTC-12 to just under
    // UTC+12, so the day numbers below hold in those zones.
    const QDateTime t0(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    // Newest first, as the view answers; one pruning event is out of order.
    sources.events = {ps::event(1, u"fruit_start"_qs, t0.addDays(-1)), ps::event(2, u"pruning"_qs, t0.addDays(-3)),
                      ps::event(3, u"fruit_start"_qs, t0.addDays(-2)), ps::event(4, u"mulching"_qs, t0.addDays(-4)),
                      ps::event(5, u"pruning"_qs, t0.addDays(-2)),     ps::event(6, u"fruit_start"_qs, t0.addDays(-9))};
    sources.plants.insert(7, domain::Plant(7, u"Apfel"_qs, u"Malus domestica"_qs));
    PlantEventsModel model;
    model.setPlantId(7);
    model.load();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model.loading(); }));
    EXPECT_EQ(model.plantName(), u"Malus domestica"_qs);
    // One request, with the model's default limit of 20.
    EXPECT_EQ(sources.eventCalls, (QList<std::pair<qint64, int>>{{7, 20}}));
    // The six events all belong to plant 7, and still it is looked up a single time.
    EXPECT_EQ(sources.plantCalls, QList<qint64>{7}) << "each plant once";

    QStringList order;
    for (const QVariant &section : model.sections()) {
        const QVariantMap map = section.toMap();
        QStringList dates;
        // Reads the shown text back as month/day/year and keeps the day. Text in another form
        // would give an invalid date, whose day is 0.
        for (const QVariant &row : map.value(u"events"_qs).toList())
            dates.append(QString::number(
                QDate::fromString(row.toMap().value(u"dateText"_qs).toString(), u"M/d/yyyy"_qs).day()));
        order.append(map.value(u"eventType"_qs).toString() + u':' + map.value(u"labelKey"_qs).toString() + u':' +
                     dates.join(u','));
    }
    // Counting back from May 1, the fruit_start events fall on April 30, 29 and 22. Pruning
    // arrives as 28, 29 and is sorted to 29, 28. Sections follow their newest day: 30, 29, 27.
    // Mulching has no label key, so nothing stands between its colons.
    EXPECT_EQ(order, (QStringList{u"fruit_start:tFruitStart:30,29,22"_qs, u"pruning:tPruning:29,28"_qs,
                                  u"mulching::27"_qs}));
    EXPECT_EQ(PlantEventsModel::eventTypeMap().size(), 8);
    EXPECT_EQ(PlantEventsModel::eventTypeMap().value(u"grafting"_qs).toMap().value(u"text"_qs), u"tGrafting"_qs);
}

TEST_F(PlantStatsModelsTest, TwentyFiveEventsListTwentyInTheDialogWhileTheBadgeCountsThemAll)
{
    const QDateTime t0(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    for (int i = 0; i < 25; ++i)
        sources.events.append(ps::event(i, u"pruning"_qs, t0.addDays(-i)));
    PlantEventsModel dialog;
    dialog.setPlantId(7);
    dialog.load();
    PlantEventsModel badge;
    // The dialog model keeps its defaults, while this one raises the limit above the 25 events and
    // turns the plant lookup off. Both are set before load.
    badge.setProperty("limit", 100);
    badge.setProperty("lookUpPlants", false);
    badge.setPlantId(7);
    badge.load();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog.loading() && !badge.loading(); }));
    EXPECT_EQ(dialog.count(), 20);
    EXPECT_EQ(badge.count(), 25);
    // No plant was put into the sources, so the lookup answers with nothing.
    EXPECT_EQ(dialog.plantName(), QString()) << "a plant that cannot be loaded leaves the name out";
    EXPECT_EQ(sources.plantCalls, QList<qint64>{7}) << "the badge looks up no plants";
}

TEST(PlantEventsTextTest, DatesAreLocalAndCoordinatesHaveOneDecimal)
{
    // A null array means the variable was not set, which decides below between removing it and
    // writing the old value back.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library caches the zone, so it has to be told to read TZ again after each change.
    tzset();
    // Berlin is one hour ahead of UTC in mid-March, so 23:30 on the 13th is 00:30 on the 14th
    // there.
    EXPECT_EQ(PlantEventsModel::dateText(QDateTime(QDate(2026, 3, 13), QTime(23, 30), Qt::UTC)),
              u"3/14/2026"_qs) << "the local day, in the reader's language with the full year";
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();

    struct Case
    {
        std::optional<double> latitude, longitude;
        const char *text;
    };
    // NaN is shown as "-" just like a missing value, and -0.04 rounds to zero but keeps its sign.
    const Case cases[] = {{48.1372, 11.5756, "48.1 / 11.6"},
                          {std::nullopt, std::nullopt, "- / -"},
                          {-0.04, std::nullopt, "-0.0 / -"},
                          {qQNaN(), 10.0, "- / 10.0"}};
    for (const Case &c : cases)
        EXPECT_EQ(PlantEventsModel::coordinatesText(c.latitude, c.longitude), QString::fromLatin1(c.text)) << c.text;
}

TEST(EventMapMarkersTest, OnlyFinitePointsAreDrawnWithTheLatitudeInsideTheMap)
{
    struct Case
    {
        std::optional<double> latitude, longitude;
        std::optional<domain::LatLng> point;
    };
    // Latitudes beyond the limit are moved onto it, 95 to the northern edge and -91 to the
    // southern, while a longitude of 200 passes unchanged. One NaN, infinite or missing coordinate
    // is enough to give no point.
    const Case cases[] = {{0.0, 0.0, domain::LatLng{0.0, 0.0}},
                          {95.0, 10.0, domain::LatLng{MercatorLatitudeLimit, 10.0}},
                          {-91.0, 200.0, domain::LatLng{-MercatorLatitudeLimit, 200.0}},
                          {qQNaN(), 10.0, std::nullopt},
                          {48.0, qInf(), std::nullopt},
                          {48.0, std::nullopt, std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(eventMapPoint(c.latitude, c.longitude), c.point);

    // The start and end types share the icon of their stage; grafting and mulching both get the
    // plant care icon.
    EXPECT_EQ(eventIconName(u"blossom_end"_qs), u"blossom"_qs);
    EXPECT_EQ(eventIconName(u"fruit_start"_qs), u"fruit"_qs);
    EXPECT_EQ(eventIconName(u"grafting"_qs), u"plantcare"_qs);
    EXPECT_EQ(eventIconName(u"mulching"_qs), u"plantcare"_qs);

    domain::MapServiceHosts hosts;
    hosts.esriImagery = u"http://127.0.0.1:9/esri/"_qs;
    // The path is appended directly to the host, which brings its own trailing slash. In this
    // template the row {y} comes before the column {x}.
    EXPECT_EQ(satelliteTileTemplate(hosts),
              u"http://127.0.0.1:9/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}"_qs);
    EXPECT_EQ(satelliteAttribution(hosts), u"© Esri, DigitalGlobe, Earthstar Geographics"_qs);
}

TEST_F(PlantStatsModelsTest, TheTypeMapKeepsTheTypesEventsWithBothCoordinates)
{
    const QDateTime t0(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    QVariantList events;
    // Of the pruning events, 1 and 2 can be drawn, 2 with its latitude limited. Event 3 has no
    // longitude and 4 has a NaN latitude. Event 5 is complete but of another type.
    for (const auto &e : {ps::event(1, u"pruning"_qs, t0, 48.1, 11.6, u"DE"_qs, u"Boskoop"_qs),
                          ps::event(2, u"pruning"_qs, t0, 95.0, 11.6), ps::event(3, u"pruning"_qs, t0, 48.1),
                          ps::event(4, u"pruning"_qs, t0, qQNaN(), 11.0), ps::event(5, u"fruit_end"_qs, t0, 50.0, 8.0)})
        events.append(PlantEventsModel::eventMap(e));
    MarkerLayer layer;
    EventTypeMapModel map;
    map.setMarkerLayer(&layer);
    map.setEventType(u"pruning"_qs);
    map.setEvents(events);
    EXPECT_EQ(map.markerCount(), 2);
    ASSERT_EQ(layer.count(), 2);
    EXPECT_EQ(layer.markers()[1].position.latitude, MercatorLatitudeLimit);
    EXPECT_EQ(layer.markers()[0].size, QSizeF(140, 90));
    EXPECT_EQ(map.iconName(), u"plantcare"_qs);
    // Changing the type alone redraws the layer from the events already set, and none of them is a
    // blossom_start.
    map.setEventType(u"blossom_start"_qs);
    EXPECT_EQ(layer.count(), 0);

    EventLocationModel location;
    MarkerLayer pin;
    location.setMarkerLayer(&pin);
    // With an unusable latitude there is no pin and the centre falls back to 0.
    location.setLatitude(qQNaN());
    location.setLongitude(11.0);
    EXPECT_EQ(pin.count(), 0);
    EXPECT_EQ(location.centerLatitude(), 0.0);
    // Correcting the latitude is enough to bring the pin up, since the longitude was kept. The
    // centre is limited in the same way as the markers.
    location.setLatitude(95.0);
    EXPECT_EQ(pin.count(), 1);
    EXPECT_EQ(location.centerLatitude(), MercatorLatitudeLimit);
    EXPECT_EQ(location.centerLongitude(), 11.0);
}
