// The planning guide and the dashboard's actions: what each step opens, the planning
// request to the support account, the guide's done marks and progress, and the
// self-sufficiency features of a garden's living plants.
#include "application/preferences/user_preferences.h"
#include "domain/community/conversation_id_helper.h"
#include "domain/core/db_failure.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/dashboard/garden_guide_actions.h"
#include "presentation/dashboard/garden_planning_guide_state.h"
#include "presentation/dashboard/self_sufficiency_features.h"
#include "support/ui_harness.h"
#include "support/zero_timers.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace hortana;
using presentation::GardenGuideActions;
using presentation::GardenHandle;
using presentation::GardenPlanningGuideState;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// Replaces everything the guide's actions reach outside themselves with recorders. The callbacks
// read `online`, `userId`, `supportId` and `insertFails` when they are called, so a test can
// change these fields after `SetUp()` without installing the backend again.
class DashboardGuideActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GardenGuideActions::Backend b;
        b.requireOnline = [this] { return online; };
        b.userId = [this] { return userId; };
        b.supportUserId = [this] { return supportId; };
        // The strings are taken by value, so they live in the coroutine's frame and not with the
        // caller. The row is recorded before `insertFails` is looked at, so a refused insert still
        // shows as one row tried.
        b.send = [this](QString conversation, QString content, QString receiver) -> QCoro::Task<domain::UnitResult> {
            sentRows.append({conversation, content, receiver});
            if (insertFails)
                co_return domain::fail<domain::InsertFailure>();
            co_return domain::unit;
        };
        b.navigate = [this](const QVariantMap &destination) { destinations.append(destination); };
        b.applyGardenSettings = [this](const domain::Garden &garden) { applied.append(garden.name()); };
        b.openMap = [this](const QVariantMap &garden) { maps.append(garden); };
        b.snack = [this](const QString &text, const QString &) { snacks.append(text); };
        // Returns the key as the text, so the expectations name keys and do not depend on a
        // translation.
        b.text = [](const QString &key) { return key; };
        b.debug = [this](const QString &line) { debugLines.append(line); };
        GardenGuideActions::install(b);
    }
    // The installed callbacks hold `this` and have to go before the fixture does.
    void TearDown() override { GardenGuideActions::install(std::nullopt); }

    // `value(i)` gives an empty map when nothing was opened, so a missing destination reads as an
    // empty route instead of ending the test with an index out of range.
    QString routeOf(int i) const { return destinations.value(i).value(u"route"_qs).toString(); }

    bool online = true;
    QString userId = u"u-1"_qs;
    QString supportId = u"support-9"_qs;
    bool insertFails = false;
    QList<QStringList> sentRows;
    QList<QVariantMap> destinations;
    QStringList applied;
    QList<QVariantMap> maps;
    QStringList snacks;
    QStringList debugLines;
};

// Most steps open a route through `navigate`. "mapping" goes through `openMap` instead, and
// "feedback", which sends a request, has its own test below.
TEST_F(DashboardGuideActionsTest, EachStepOpensItsScreenAndAnUnknownOneOnlyLogs)
{
    GardenHandle garden(statsui::garden({}));
    struct Case
    {
        QString step;
        QString route;
    };
    const Case cases[] = {
        {u"intro"_qs, u"LearnRoute"_qs},       {u"vision"_qs, u"DragonDreamingRoute"_qs},
        {u"existing"_qs, u"AddPlantsRoute"_qs}, {u"planning"_qs, u"SearchRoute"_qs},
        {u"blooming"_qs, u"GardenDetailDashboardRoute"_qs}, {u"implementation"_qs, u"MarketRoute"_qs},
        {u"documentation"_qs, u"NotesListRoute"_qs},
    };
    GardenGuideActions actions;
    for (const Case &c : cases) {
        // Cleared before each step, so a size of 1 proves that this step opened exactly one
        // screen.
        destinations.clear();
        actions.run(c.step, &garden);
        ASSERT_EQ(destinations.size(), 1) << c.step.toStdString();
        EXPECT_EQ(routeOf(0), c.route);
        EXPECT_EQ(destinations[0].value(u"verb"_qs).toString(), u"push"_qs);
    }
    destinations.clear();
    actions.run(u"vision"_qs, &garden);
    EXPECT_EQ(destinations[0].value(u"args"_qs).toMap().value(u"userId"_qs).toString(), u"u-1"_qs);
    EXPECT_EQ(destinations[0].value(u"args"_qs).toMap().value(u"gardenId"_qs).toLongLong(), 12);
    // The loop above has already run "planning" and applied the garden once, so the list is
    // emptied to see just the next call.
    applied.clear();
    actions.run(u"planning"_qs, &garden);
    EXPECT_EQ(applied, QStringList{u"Mein Garten"_qs});
    EXPECT_TRUE(destinations.last().value(u"args"_qs).toMap().value(u"showGardenAppliedSnackbar"_qs).toBool());
    // The search gets the garden as the other ways do, for its sections in the rail.
    EXPECT_EQ(destinations.last().value(u"args"_qs).toMap().value(u"garden"_qs).toMap().value(u"id"_qs).toLongLong(), 12);
    actions.run(u"blooming"_qs, &garden);
    EXPECT_TRUE(destinations.last().value(u"args"_qs).toMap().value(u"isOwningGarden"_qs).toBool());

    // The map is opened with the garden as a map of values; the id 12 shows that it is the garden
    // passed to `run()`.
    actions.run(u"mapping"_qs, &garden);
    ASSERT_EQ(maps.size(), 1);
    EXPECT_EQ(maps[0].value(u"id"_qs).toLongLong(), 12);

    destinations.clear();
    actions.run(u"watering"_qs, &garden);
    EXPECT_TRUE(destinations.isEmpty());
    EXPECT_TRUE(sentRows.isEmpty());
    // The whole list is compared, which also shows that none of the known steps before wrote a
    // debug line.
    EXPECT_EQ(debugLines, QStringList{u"Unknown stepId: watering"_qs});
}

// The request runs as a coroutine, and `requestFinished` reports one of three outcomes: "sent"
// when the row was stored, "refused" when no insert was tried, and "failed" when the insert was
// tried and turned down.
TEST_F(DashboardGuideActionsTest, ThePlanningRequestGoesToTheSupportAccountAndSucceedsOnlyWhenStored)
{
    GardenHandle garden(statsui::garden({}));
    GardenGuideActions actions;
    // The spy has to exist before `run()`, because the signal may come while `run()` is still
    // going on.
    QSignalSpy finished(&actions, &GardenGuideActions::requestFinished);
    actions.run(u"feedback"_qs, &garden);
    ASSERT_TRUE(UiHarness::waitFor([&] { return finished.size() == 1; }));
    ASSERT_EQ(sentRows.size(), 1);
    EXPECT_EQ(sentRows[0][0], domain::ConversationIdHelper::generate(u"u-1"_qs, u"support-9"_qs));
    // The message is built with fixed indents that are part of the text sent: 44 blanks before the
    // key, a line break, then 45 blanks before the garden's id.
    EXPECT_EQ(sentRows[0][1], QString(44, u' ') + u"tGP_REQUEST_MESSAGE_INTRO\n"_qs + QString(45, u' ') + u"12"_qs);
    EXPECT_EQ(sentRows[0][2], u"support-9"_qs);
    EXPECT_EQ(snacks, QStringList{u"tGP_SEND_SUCCESS"_qs});
    EXPECT_EQ(finished[0][0].toString(), u"sent"_qs);

    struct Case
    {
        const char *what;
        bool online;
        QString user;
        QString support;
        bool fails;
        QString outcome;
        int rows;
        QStringList snacks;
    };
    // Being offline is refused without a snack from the actions themselves, while a missing user
    // or support account says that sending failed. Only the refused insert reaches `send`, so it
    // is the only case with a row.
    const Case cases[] = {
        {"offline", false, u"u-1"_qs, u"support-9"_qs, false, u"refused"_qs, 0, {}},
        {"nobody signed in", true, QString(), u"support-9"_qs, false, u"refused"_qs, 0, {u"tGP_SEND_FAILED"_qs}},
        {"no support account", true, u"u-1"_qs, QString(), false, u"refused"_qs, 0, {u"tGP_SEND_FAILED"_qs}},
        {"a refused insert", true, u"u-1"_qs, u"support-9"_qs, true, u"failed"_qs, 1, {u"tGP_SEND_FAILED"_qs}},
    };
    for (const Case &c : cases) {
        sentRows.clear();
        snacks.clear();
        finished.clear();
        online = c.online;
        userId = c.user;
        supportId = c.support;
        insertFails = c.fails;
        // A new object with its own spy for each case, so the count of 1 belongs to this request
        // alone.
        GardenGuideActions again;
        QSignalSpy outcome(&again, &GardenGuideActions::requestFinished);
        again.run(u"feedback"_qs, &garden);
        ASSERT_TRUE(UiHarness::waitFor([&] { return outcome.size() == 1; })) << c.what;
        EXPECT_EQ(outcome[0][0].toString(), c.outcome) << c.what;
        EXPECT_EQ(sentRows.size(), c.rows) << c.what;
        EXPECT_EQ(snacks, c.snacks) << c.what;
    }
}

// Runs the guide on real preferences kept in a temporary directory, so the marks go through the
// same store that the guide reads.
class DashboardGuideStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_shared<infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs));
        preferences = std::make_shared<application::UserPreferences>();
        preferences->initialize(store);
        GardenPlanningGuideState::install(preferences, 50);
    }
    void TearDown() override { GardenPlanningGuideState::install(nullptr); }

    // Marks the steps `ids` done in the garden `gardenId`.
    void mark(const QStringList &ids, qint64 gardenId = 0)
    {
        // The key joins garden and step, such as "step_7_intro". Garden 0 is what a guide uses
        // until `setGardenId()` is called. Each write is waited for, so the marks are stored
        // before a guide is created.
        for (const QString &id : ids)
            QCoro::waitFor(preferences->setBool(u"step_%1_%2"_qs.arg(gardenId).arg(id), true));
    }

    // Declared before the store so that it is destroyed after it: members go in reverse order, and
    // the directory must outlast the file in it.
    QTemporaryDir dir;
    std::shared_ptr<infrastructure::KeyValueStore> store;
    std::shared_ptr<application::UserPreferences> preferences;
};

// Progress is the number of steps done out of 12, looked up by step id. Six marks give 6 / 12 =
// 0.5.
TEST_F(DashboardGuideStateTest, ProgressCountsTheStoredMarksOfEveryStepWithThatId)
{
    {
        // Each guide lives in its own block, so the next one starts fresh and has to read the
        // marks written in between.
        GardenPlanningGuideState guide;
        ASSERT_TRUE(UiHarness::waitFor([&] { return guide.loaded(); }));
        EXPECT_DOUBLE_EQ(guide.progress(), 0.0);
        EXPECT_EQ(guide.stepCount(), 12);
        EXPECT_EQ(guide.current().value(u"id"_qs).toString(), u"intro"_qs);
    }
    mark({u"intro"_qs, u"vision"_qs, u"realitycheck"_qs, u"existing"_qs, u"planning"_qs, u"blooming"_qs});
    {
        GardenPlanningGuideState guide;
        ASSERT_TRUE(UiHarness::waitFor([&] { return guide.loaded(); }));
        EXPECT_DOUBLE_EQ(guide.progress(), 0.5);
    }
    // The marks are set to false rather than removed, and a stored false has to count as not done.
    for (const QString &id : {u"intro"_qs, u"vision"_qs, u"realitycheck"_qs, u"existing"_qs, u"planning"_qs, u"blooming"_qs})
        QCoro::waitFor(preferences->setBool(u"step_0_"_qs + id, false));
    mark({u"mapping"_qs});
    GardenPlanningGuideState guide;
    ASSERT_TRUE(UiHarness::waitFor([&] { return guide.loaded(); }));
    // One mark gives 3 / 12, because three steps share the id "mapping" and are ticked together.
    EXPECT_DOUBLE_EQ(guide.progress(), 0.25);
    // The third step has no action button.
    guide.next();
    // Two calls lead from index 0 to the third step; `next()` moves on without the step being
    // done.
    guide.next();
    EXPECT_EQ(guide.current().value(u"actionKey"_qs).toString(), QString());

    struct Case
    {
        double width;
        double height;
    };
    // The height falls as the guide gets wider, from 530 at a width of 200 to 320 at 1000.
    for (const Case c : {Case{1000, 320}, Case{200, 530}, Case{500, 500}})
        EXPECT_DOUBLE_EQ(presentation::guideHeight(c.width), c.height) << c.width;
}

// A step done in one garden is still to do in another: a new garden starts with none ticked,
// and each garden's guide reads its own marks, also when the guide turns to another garden.
TEST_F(DashboardGuideStateTest, EachGardenTicksItsOwnSteps)
{
    mark({u"intro"_qs, u"vision"_qs, u"realitycheck"_qs}, 7);
    struct Case
    {
        qint64 gardenId;
        double progress;
        bool introDone;
    };
    for (const Case c : {Case{7, 0.25, true}, Case{8, 0.0, false}}) {
        GardenPlanningGuideState guide;
        // Set before waiting, so that `loaded()` is awaited for this garden and the marks read are
        // its own.
        guide.setGardenId(c.gardenId);
        ASSERT_TRUE(UiHarness::waitFor([&] { return guide.loaded(); }));
        EXPECT_DOUBLE_EQ(guide.progress(), c.progress) << c.gardenId;
        EXPECT_EQ(guide.current().value(u"done"_qs).toBool(), c.introDone) << c.gardenId;
    }
    GardenPlanningGuideState guide;
    guide.setGardenId(8);
    ASSERT_TRUE(UiHarness::waitFor([&] { return guide.loaded(); }));
    guide.setCurrentDone(true);
    // The tick is stored on a later turn, so the test waits for the key of garden 8. A key not yet
    // there is not equal to true and keeps the wait going.
    ASSERT_TRUE(UiHarness::waitFor([&] { return preferences->getBool(u"step_8_intro"_qs) == true; }));
    guide.setGardenId(7);
    // Read straight after `setGardenId(7)` without another wait: once loaded, the guide has to
    // take the other garden's marks within that call.
    EXPECT_DOUBLE_EQ(guide.progress(), 0.25) << "garden 7 kept its own three marks";
}

// A tick goes through a fixed course: the mark is stored, the check shows and goes again, then the
// next step opens. Both changes of the check are counted by the spy.
TEST_F(DashboardGuideStateTest, TickingShowsTheCheckAndMovesOnUntickingDoesNeither)
{
    GardenPlanningGuideState guide;
    ASSERT_TRUE(UiHarness::waitFor([&] { return guide.loaded(); }));
    QSignalSpy checks(&guide, &GardenPlanningGuideState::showingCheckChanged);
    guide.setCurrentDone(true);
    ASSERT_TRUE(UiHarness::waitFor([&] { return guide.currentIndex() == 1; }));
    // The check mark showed, and went before the next step opened.
    ASSERT_GE(checks.size(), 2);
    EXPECT_FALSE(guide.showingCheck());
    EXPECT_EQ(preferences->getBool(u"step_0_intro"_qs), true);

    checks.clear();
    // The guide now stands on the second step, so this unticks "vision" and leaves the mark of
    // "intro" alone.
    guide.setCurrentDone(false);
    // The check mark follows the stored mark, which the store may answer on a later turn.
    ASSERT_TRUE(test::earlierZeroTimersFired());
    EXPECT_TRUE(checks.isEmpty());
    EXPECT_EQ(guide.currentIndex(), 1);

    // The last step stays the last.
    for (int i = 0; i < 12; ++i)
        guide.next();
    // Twelve calls from index 1 would lead to 13, but the index stops at 11, the last of the 12
    // steps.
    EXPECT_EQ(guide.currentIndex(), 11);
    guide.setCurrentDone(true);
    // The last step has no next one to wait for, so the test waits for the check to come and go,
    // and only then looks at the index.
    ASSERT_TRUE(UiHarness::waitFor([&] { return checks.size() >= 2; }));
    EXPECT_EQ(guide.currentIndex(), 11);
    EXPECT_TRUE(guide.current().value(u"done"_qs).toBool());
}

// A garden plant whose catalogue plant gets the fields under test from `set`. The id is used for
// both, so calling it twice with one id gives two garden plants of the same species.
domain::GardenPlant species(qint64 id, const std::function<void(domain::PlantArgs &)> &set,
                            domain::PlantStatus status = domain::PlantStatus::planted)
{
    return statsui::gardenPlant(id, statsui::plant(id, u"S%1"_qs.arg(id), set), [&](auto &f) { f.plantStatus = status; });
}

// The section with this id, or an empty map when the garden has no such section, so `isEmpty()`
// tells whether it is shown.
QVariantMap groupOf(const QVariantList &groups, const QString &id)
{
    for (const QVariant &g : groups) {
        if (g.toMap().value(u"group"_qs).toString() == id)
            return g.toMap();
    }
    return {};
}

// An icon that is missing comes back as an empty map, which also reads as not present with a count
// of 0.
QVariantMap iconOf(const QVariantMap &group, const QString &name)
{
    for (const QVariant &icon : group.value(u"icons"_qs).toList()) {
        if (icon.toMap().value(u"name"_qs).toString() == name)
            return icon.toMap();
    }
    return {};
}

TEST(DashboardSelfSufficiencyTest, FeaturesOfTheLivingPlants)
{
    using domain::PlantStatus;
    // A dead poisonous plant alone: the poison section, dimmed and without badge.
    const auto poison = presentation::selfSufficiencyGroups(
        statsui::garden({species(1, [](auto &a) { a.poison_parts = u"3"_qs; }, PlantStatus::dead)}));
    const QVariantMap poisonIcon = iconOf(groupOf(poison, u"poison"_qs), u"Poison"_qs);
    // Checked first, because the two expectations below would also hold for an icon that is not
    // there at all.
    EXPECT_FALSE(poisonIcon.isEmpty());
    EXPECT_FALSE(poisonIcon.value(u"present"_qs).toBool());
    EXPECT_EQ(poisonIcon.value(u"count"_qs).toInt(), 0);
    // Without plants there is no poison section, so it was the dead plant above that brought it
    // up, even though it lights nothing.
    EXPECT_TRUE(groupOf(presentation::selfSufficiencyGroups(statsui::garden({})), u"poison"_qs).isEmpty());

    // "Shoots" counts Leaves in the header without highlighting or a badge.
    const auto shoots = groupOf(presentation::selfSufficiencyGroups(
                                    statsui::garden({species(1, [](auto &a) { a.edible_parts = u"[\"Shoots\"]"_qs; })})),
                                u"edible"_qs);
    // The header's count and the icon's highlight are worked out apart: "Shoots" raises `found` to
    // 1 while the Leaves icon stays dimmed.
    EXPECT_EQ(shoots.value(u"found"_qs).toInt(), 1);
    EXPECT_FALSE(iconOf(shoots, u"Leaves"_qs).value(u"present"_qs).toBool());
    EXPECT_EQ(iconOf(shoots, u"Leaves"_qs).value(u"count"_qs).toInt(), 0);

    // "washing": highlighted with a badge, never counted in the header (at most 23/24).
    const auto washing = groupOf(presentation::selfSufficiencyGroups(
                                     statsui::garden({species(1, [](auto &a) { a.specificuse = u"[\"washing\"]"_qs; })})),
                                 u"other"_qs);
    EXPECT_TRUE(iconOf(washing, u"washing"_qs).value(u"present"_qs).toBool());
    EXPECT_EQ(iconOf(washing, u"washing"_qs).value(u"count"_qs).toInt(), 1);
    // The opposite of "Shoots": the icon is lit and has a badge, but the header stays at 0 of 24.
    EXPECT_EQ(washing.value(u"found"_qs).toInt(), 0);
    EXPECT_EQ(washing.value(u"total"_qs).toInt(), 24);

    // Two plants of one species: the Fruit badge counts 2.
    const auto fruit = [](auto &a) { a.edible_parts = u"[\"Fruit\"]"_qs; };
    const auto two = groupOf(presentation::selfSufficiencyGroups(statsui::garden({species(1, fruit), species(1, fruit)})),
                             u"edible"_qs);
    EXPECT_EQ(iconOf(two, u"Fruit"_qs).value(u"count"_qs).toInt(), 2);

    struct Band
    {
        double fraction;
        quint32 color;
    };
    // The fraction is the share of features found. 4 of 16 is still in the lowest band and 5 of 16
    // in the next, so the limit lies at 0.25 or just above it and 0.25 itself belongs to the lower
    // side.
    for (const Band b : {Band{16.0 / 16, 0xFF017605}, Band{5.0 / 16, 0xFFFF9800}, Band{4.0 / 16, 0xFFF44336},
                         Band{0.6, 0xFF8BC34A}})
        EXPECT_EQ(presentation::featureProgressColor(b.fraction), b.color) << b.fraction;
}

} // namespace
