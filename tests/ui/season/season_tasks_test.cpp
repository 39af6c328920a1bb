// The care card of a garden's tasks tab and the season cards of garden plants as a user sees
// them: which plants are listed, the count chip before and after the events are read, the
// wide and narrow care cards, the blooming card's figures and where a tap on a card leads.
#include "app/router/app_router.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/season/season_cards.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/statistics/garden_handle.h"
#include "services/statistics/season_slots.h"
#include "support/ui_harness.h"
#include "../statistics/statistics_ui_fixture.h"

#include <QCoroTimer>
#include <QJSValue>

#include <gtest/gtest.h>

using hortana::presentation::GardenHandle;
using hortana::presentation::NavigationDestinations;
using hortana::presentation::SeasonBackend;
using hortana::presentation::SeasonCards;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;
using namespace hortana;

namespace {

// Serves both as the backend's clock and as the date phaseNow works from, so the expected slots
// and those on the cards come from the same day whenever the tests run.
const QDateTime summer(QDate(2026, 7, 10), QTime(12, 0));

// The tests steer the cards through the plain members below, which the installed callbacks read on
// every call. `ui` is declared last and so destroyed first, while the router and the lists still
// exist.
class SeasonTasksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SeasonBackend backend;
        // Reads `loaded` anew on each call, so a test can change the garden list after SetUp
        // without installing the backend again.
        backend.loadedGardens = [this]() -> std::optional<QList<domain::Garden>> { return loaded; };
        backend.localEvents = [this](qint64 id) -> QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>> {
            // Recorded before the wait and before the failure check, so `reads` lists the ids in
            // the order they were asked for, failed ones included.
            reads.append(id);
            // The store answers later, as the database thread does.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            // An empty optional stands for a failed read. A plant that merely has no entry in
            // `events` gets an empty list below, which is a successful read without events.
            if (failing.contains(id))
                co_return std::nullopt;
            co_return events.value(id);
        };
        backend.now = [] { return summer; };
        SeasonCards::install(backend);
        NavigationDestinations::useRouter(&router);
        // Gives the stack a known top, so a tap that opens nothing can be recognised by HomeRoute
        // still being there.
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    void TearDown() override
    {
        // The callbacks capture this fixture and the router is one of its members, so both are
        // withdrawn before the fixture is destroyed.
        SeasonCards::install(std::nullopt);
        NavigationDestinations::useRouter(nullptr);
    }

    // Loads a fresh page of the given size and places `body` in a white rectangle filling it.
    // Returns null when the page or the QML fails, so callers assert on the result. Items have to
    // be looked up again after each call.
    QQuickItem *scene(const QByteArray &body, QSize size)
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        QString error;
        QQuickItem *item = statsui::place(ui,
                                          "import QtQuick\nimport QtQuick.Controls\nimport Hortana.Season\n"
                                          "Rectangle { color: 'white'; anchors.fill: parent\n" + body + "\n}\n",
                                          &error);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_NE(item, nullptr) << error.toStdString();
        return item;
    }
    QQuickItem *find(const QString &name) const { return statsui::findItem(ui, name); }
    // Gives an empty string when the chip or its text is missing, so it can be polled in waitFor
    // and a missing chip fails the comparison instead of crashing.
    QString chipText() const
    {
        QQuickItem *chip = find(u"unprunedCountChip"_qs);
        QQuickItem *text = chip ? chip->findChild<QQuickItem *>(u"countChipText"_qs) : nullptr;
        return text ? text->property("text").toString() : QString();
    }

    std::optional<QList<domain::Garden>> loaded;
    QHash<qint64, QList<domain::GardenPlantEvent>> events;
    QList<qint64> failing;
    QList<qint64> reads;
    // The guard always answers true, so signing in plays no part in whether a card's route opens.
    app::AppRouter router{app::AuthGuard([] { return true; })};
    UiHarness ui;
};

// The slot of `garden` on the test's day: the care plants list it.
int phaseNow(const domain::Garden &garden)
{
    return services::SeasonSlots::phaseForDate(garden, summer);
}

// The plant inside gets the id 100 + id, so garden plant 1 holds plant 101 and a mix-up of the two
// ids would show. `more` runs last and can override the values set before it.
domain::GardenPlant carePlant(qint64 id, const QString &name, const QString &careSlots,
                              const std::function<void(domain::PlantArgs &)> &more = {})
{
    return statsui::gardenPlant(id, statsui::plant(100 + id, name, [&](domain::PlantArgs &a) {
        a.harvestmonth_other = careSlots;
        a.category = u"B"_qs;
        a.growtype = u"B"_qs;
        if (more)
            more(a);
    }));
}

// Plants 1 to 3 list the current slot and plant 4 does not, so three care plants are expected.
// Plant 2 lists slot 0 as well, which covers a text with more than one number.
domain::Garden careGarden()
{
    // The slot is needed to write the plants' texts before the garden exists, so it is taken from
    // a garden without plants. This relies on the phase not depending on the plants.
    const int p = phaseNow(statsui::garden({}));
    const QString now = QString::number(p);
    // For plant 4, adding 5 modulo 10 stays within 0 to 9 and can never give p itself: p = 7 leads
    // to 2.
    return statsui::garden({carePlant(1, u"Apfel"_qs, now, [](domain::PlantArgs &a) { a.evergreen = true; }),
                            carePlant(2, u"Birne"_qs, u"0"_qs + u',' + now),
                            carePlant(3, u"Hasel"_qs, now, [](domain::PlantArgs &a) { a.lopping = true; }),
                            carePlant(4, u"Thymian"_qs, QString::number((p + 5) % 10))});
}

// The phases a card holds, whichever list form QML handed on.
QList<int> phasesOf(QQuickItem *card)
{
    QVariant value = card->property("prunedPhases");
    // Has to come first: the unwrapped value may be either of the two forms handled below.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    if (value.metaType() == QMetaType::fromType<QList<int>>())
        return value.value<QList<int>>();
    QList<int> phases;
    for (const QVariant &phase : value.toList())
        phases.append(phase.toInt());
    return phases;
}

// The event id is made from the plant id alone, so both events of plant 1 get id 10 and differ
// only by their date.
domain::GardenPlantEvent pruned(qint64 plantId, const QDateTime &date)
{
    return domain::GardenPlantEvent(plantId * 10, plantId, QString::fromLatin1(domain::GardenPlantEvent::pruning), date);
}

} // namespace

// Of the three care plants only plant 2 has a pruning in the current phase, dated the day before
// `summer`, so the chip goes from 3 to 2. Plant 1 still counts as not pruned, although its card is
// outlined for January.
TEST_F(SeasonTasksTest, TheSectionListsTheCarePlantsAndCountsThoseNotPrunedInThisPhase)
{
    GardenHandle garden(careGarden());
    // Plant 2 was pruned today, plant 1 last year and in an earlier phase of this year.
    events.insert(2, {pruned(2, summer.addDays(-1))});
    events.insert(1, {pruned(1, summer.addYears(-1)), pruned(1, QDateTime(QDate(2026, 1, 5), QTime(9, 0)))});
    for (const QSize size : {QSize(1280, 900), QSize(420, 900)}) {
        SCOPED_TRACE(size.width());
        // The fixture lives through both sizes. Without this the second round would find 1, 2, 3,
        // 1, 2, 3.
        reads.clear();
        QQuickItem *root = scene("GardenSeasonTasksSection { objectName: 'section'; width: parent.width }", size);
        ASSERT_NE(root, nullptr);
        QQuickItem *section = find(u"section"_qs);
        // The chip starts at the number of care plants and drops once the events are read.
        section->setProperty("garden", QVariant::fromValue(&garden));
        // Checked straight after the garden is set: the events are answered only after a 20 ms
        // wait, so this is still the count without them.
        EXPECT_EQ(chipText(), u"3"_qs);
        ASSERT_TRUE(UiHarness::waitFor([&] { return chipText() == u"2"_qs; }));
        // Plant 4 is missing because events are read for the care plants only.
        EXPECT_EQ(reads, (QList<qint64>{1, 2, 3}));

        QQuickItem *title = find(u"seasonTasksTitle"_qs);
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->property("text").toString().startsWith(u"Care in "_qs));
        EXPECT_EQ(find(u"seasonPhaseBar"_qs)->property("color").value<QColor>(),
                  QColor::fromRgba(services::SeasonSlots::phaseColor(phaseNow(garden.garden()))));
        // Closed at first; the header opens it.
        EXPECT_FALSE(find(u"seasonTasksBody"_qs)->isVisible());
        ASSERT_TRUE(ui.click(find(u"seasonTasksHeader"_qs)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"seasonTasksBody"_qs)->isVisible(); }));
        const QList<QQuickItem *> cards = ui.items(u"plantCarePlantCard"_qs);
        // Asserted, not just expected, because the cards are indexed up to 2 below.
        ASSERT_EQ(cards.size(), 3);
        QStringList titles;
        for (QQuickItem *card : cards)
            titles.append(card->findChild<QQuickItem *>(u"seasonCardTitle"_qs)->property("text").toString());
        // This is the order in the garden and also the alphabetical one, so the check does not
        // tell which of the two the section follows.
        EXPECT_EQ(titles, (QStringList{u"Apfel"_qs, u"Birne"_qs, u"Hasel"_qs}));
        // The plants pruned this year are edged, the apple for its pruning in winter, which
        // shows as a check of that phase; last year's pruning counts for nothing.
        EXPECT_TRUE(cards[0]->property("outlined").toBool());
        EXPECT_TRUE(cards[1]->property("outlined").toBool());
        EXPECT_FALSE(cards[2]->property("outlined").toBool());
        EXPECT_EQ(phasesOf(cards[1]), QList<int>{phaseNow(garden.garden())});
        EXPECT_EQ(phasesOf(cards[0]),
                  QList<int>{services::SeasonSlots::phaseForDate(garden.garden(), QDateTime(QDate(2026, 1, 5), QTime(9, 0)))});
        // The evergreen apple's title is dark green.
        EXPECT_EQ(cards[0]->findChild<QQuickItem *>(u"seasonCardTitle"_qs)->property("color").value<QColor>(),
                  QColor(0xFF2E7D32));
        EXPECT_EQ(find(u"seasonTasksEmpty"_qs)->isVisible(), false);
        ui.screenshot(size.width() > 800 ? u"season_tasks_wide"_qs : u"season_tasks_narrow"_qs);
    }
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Plant 2 has a pruning that would lower the chip to 2 if its read succeeded. As the read fails,
// the chip has to show all three.
TEST_F(SeasonTasksTest, AFailedReadCountsAsNotPrunedAndNoCarePlantShowsTheHint)
{
    GardenHandle garden(careGarden());
    events.insert(2, {pruned(2, summer)});
    failing = {2};
    // Opened through `expanded`, so the hint can become visible later without a click on the
    // header.
    ASSERT_NE(scene("GardenSeasonTasksSection { objectName: 'section'; width: parent.width; expanded: true }",
                    {800, 600}),
              nullptr);
    find(u"section"_qs)->setProperty("garden", QVariant::fromValue(&garden));
    // The failing id is recorded too, so three requests are reached even though one of them yields
    // nothing.
    ASSERT_TRUE(UiHarness::waitFor([&] { return reads.size() == 3; }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return chipText() == u"3"_qs; })) << chipText().toStdString();

    // A garden without care plants in this phase: the hint and a chip of 0, no events read.
    reads.clear();
    // The garden is changed inside the same handle and the section's property is not set again, so
    // the section has to follow the handle's own change. The argument still uses the old garden's
    // phase, as it is evaluated before the call.
    garden.setGarden(statsui::garden({carePlant(4, u"Thymian"_qs, QString::number((phaseNow(garden.garden()) + 5) % 10))}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"seasonTasksEmpty"_qs)->isVisible(); }));
    EXPECT_EQ(find(u"seasonTasksEmpty"_qs)->property("text").toString(),
              u"No plant needs care or pruning in this season."_qs);
    EXPECT_EQ(chipText(), u"0"_qs);
    EXPECT_TRUE(ui.items(u"plantCarePlantCard"_qs).isEmpty());
    EXPECT_TRUE(reads.isEmpty());
    ui.screenshot(u"season_tasks_empty"_qs);
}

// Tests both sides of the limit: 600 is the first wide width and 599 the last narrow one.
TEST_F(SeasonTasksTest, ACareCardIsWideFrom600AndNarrowBelow)
{
    const QVariant plant = presentation::gardenPlantToVariant(carePlant(3, u"Hasel"_qs, u"2"_qs,
                                                                         [](domain::PlantArgs &a) { a.lopping = true; }));
    for (const int width : {600, 599}) {
        SCOPED_TRACE(width);
        // The window is 20 wider than the card, so the layout has to go by the card's own width.
        QQuickItem *root = scene(QByteArray("PlantCarePlantCard { objectName: 'card'; width: ") + QByteArray::number(width)
                                     + " }",
                                 {width + 20, 300});
        ASSERT_NE(root, nullptr);
        QQuickItem *card = find(u"card"_qs);
        card->setProperty("gardenPlant", plant);
        EXPECT_EQ(find(u"careCardWideRow"_qs)->isVisible(), width >= 600);
        EXPECT_EQ(find(u"careCardNarrow"_qs)->isVisible(), width < 600);
        // The coppicing badge is part of the narrow row only.
        EXPECT_EQ(find(u"coppicingBadge"_qs)->isVisible(), width < 600);
        // 0.32 of 600 is 192, which lies between the two bounds, so neither of them is what sets
        // the width here.
        if (width >= 600) {
            // The care strip's box: 0.32 of the card, between 180 and 320.
            EXPECT_NEAR(find(u"careCardCalendar"_qs)->width(), 192.0, 0.5);
        }
        ui.screenshot(u"season_care_card_%1"_qs.arg(width));
    }
}

// Zero and unset are treated alike: nectar 0 with pollen 3 gives "3P". The space belongs to the
// nectar part, so nectar 4 alone gives "4N " with a trailing space.
TEST_F(SeasonTasksTest, TheBloomingCardShowsOnlyTheFiguresThatAreSetAndNotZero)
{
    const struct
    {
        std::optional<int> nectar, pollen;
        const char *expected;
    } cases[] = {
        {0, 3, "3P"}, {2, 3, "2N 3P"}, {4, std::nullopt, "4N "}, {std::nullopt, 0, ""},
    };
    // One card is used for all the cases, so each also checks that a new plant replaces the
    // figures of the one before.
    ASSERT_NE(scene("BloomingPlantCard { objectName: 'card'; width: parent.width }", {420, 200}), nullptr);
    QQuickItem *card = find(u"card"_qs);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        const auto plant = statsui::gardenPlant(5, statsui::plant(105, u"Linde"_qs, [&](domain::PlantArgs &a) {
            a.nectar = c.nectar;
            a.pollen = c.pollen;
        }));
        card->setProperty("gardenPlant", presentation::gardenPlantToVariant(plant));
        QQuickItem *text = find(u"nectarPollenText"_qs);
        EXPECT_EQ(text->property("text").toString(), QString::fromUtf8(c.expected));
        EXPECT_EQ(text->isVisible(), QString::fromUtf8(c.expected) != QString());
    }
    // Taken after the last case, so the picture shows the card with its figures hidden.
    ui.screenshot(u"season_blooming_card"_qs);
}

// First checks routeArgs directly for each missing condition, then taps a real card to see that
// the router is moved only when all of them are met.
TEST_F(SeasonTasksTest, ACardOpensItsPlantOnlyWithAnIdAndALoadedGarden)
{
    const domain::Garden garden = careGarden();
    const domain::GardenPlant withId = garden.gardenPlants().first();
    // A copy of the same garden plant that differs in nothing but the missing id.
    domain::GardenPlant::Fields f = withId.fields();
    f.id = std::nullopt;
    const domain::GardenPlant withoutId{f};

    // The garden list is not loaded yet: nothing opens.
    EXPECT_TRUE(SeasonCards::routeArgs(presentation::gardenPlantToVariant(withId)).isEmpty());
    // The same garden with the same plants under another id, so the empty result shows that the
    // garden is matched by its id and not by the plants it holds.
    domain::Garden::Fields other = garden.fields();
    other.id = 99;
    loaded = QList<domain::Garden>{domain::Garden(other)};
    EXPECT_TRUE(SeasonCards::routeArgs(presentation::gardenPlantToVariant(withId)).isEmpty());
    loaded = QList<domain::Garden>{garden};
    // The right garden is loaded now, so the missing id is the only reason left for an empty
    // result.
    EXPECT_TRUE(SeasonCards::routeArgs(presentation::gardenPlantToVariant(withoutId)).isEmpty());

    ASSERT_NE(scene("HarvestPlantCard { objectName: 'card'; width: parent.width }", {420, 200}), nullptr);
    QQuickItem *card = find(u"card"_qs);
    card->setProperty("gardenPlant", presentation::gardenPlantToVariant(withoutId));
    ASSERT_TRUE(ui.click(card));
    // The click was delivered but the route did not change, so the card ignores a plant without an
    // id.
    EXPECT_EQ(router.topRouteName(), u"HomeRoute"_qs);
    card->setProperty("gardenPlant", presentation::gardenPlantToVariant(withId));
    ASSERT_TRUE(ui.click(card));
    // Asserted so that the arguments read below are those of the detail route.
    ASSERT_EQ(router.topRouteName(), u"GardenPlantDetailRoute"_qs) << router.lastError().toStdString();
    const QVariantMap args = router.stack().last().args;
    EXPECT_EQ(args.value(u"gardenPlantId"_qs).toLongLong(), 1);
    EXPECT_EQ(args.value(u"garden"_qs).toMap().value(u"id"_qs).toLongLong(), 12);
    EXPECT_EQ(args.value(u"gardenPlant"_qs).toMap().value(u"plant"_qs).toMap().value(u"name_common"_qs).toString(),
              u"Apfel"_qs);
    ui.screenshot(u"season_harvest_card"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
