// The weekly feature vote against a cloud of its own (its four seeded features): the
// sliders share the week's 100 points, leaving saves every vote (zeros too), points moved
// from one feature to another are saved within the budget, a failed save keeps the votes and
// lets the page go, closing the window waits for the save, a page taken away without asking
// saves too, and the ranking dialog.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/voting/voting_page_model.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace hortana;
using presentation::VotingPageModel;
using test::UiHarness;

namespace {

class VotingPageCloudTest : public test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        cloud = client();
        me = signedInUser(*cloud, u"voter"_qs).id;
        std::shared_ptr<infrastructure::CloudService> shared = cloud;
        VotingPageModel::installCloud([shared] { return shared; });
    }
    void TearDown() override { VotingPageModel::installCloud(std::nullopt); }

    bool openPage()
    {
        if (!ui.loadPage(u"Hortana.Voting"_qs, u"VotingPage"_qs, {}, {480, 1000})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        const int active = sqlValue(u"SELECT count(*) FROM features WHERE is_active"_qs).toInt();
        return UiHarness::waitFor([&] { return ui.items(u"featureVoteSlider"_qs).size() == active && !model()->property("loading").toBool(); });
    }
    QObject *model() const { return ui.object(u"votingPageModel"_qs); }
    QQuickItem *page() const { return ui.item(u"votingPage"_qs); }
    // The tile of the feature titled `title`.
    QQuickItem *tile(const QString &title) const
    {
        for (QQuickItem *name : ui.items(u"featureVoteTitle"_qs)) {
            if (name->property("text").toString() == title) {
                for (QQuickItem *up = name; up; up = up->parentItem())
                    if (up->objectName().startsWith(u"featureVoteTile_"_qs))
                        return up;
            }
        }
        return nullptr;
    }
    QQuickItem *slider(const QString &title) const { return UiHarness::visualChild(tile(title), u"featureVoteSlider"_qs); }
    QString remainingText() const { return ui.item(u"votingRemaining"_qs)->property("text").toString(); }
    void press(Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i)
            ui.key(key);
    }
    // This user's saved points of this week, "title=points" by title.
    QString saved() const
    {
        return sqlValue(u"SELECT coalesce(string_agg(f.title || '=' || v.points, ', ' ORDER BY f.title), '') "
                        "FROM feature_votes v JOIN features f ON f.id = v.feature_id "
                        "WHERE v.user_id = '%1' AND v.week_key = iso_week_key(now())"_qs.arg(me));
    }
    void store(const QString &title, int points)
    {
        sql(u"INSERT INTO feature_votes (user_id, feature_id, points, week_key) "
            "SELECT '%1', id, %2, iso_week_key(now()) FROM features WHERE title = '%3'"_qs.arg(me).arg(points).arg(title));
    }
    bool left() const { return page() && page()->property("done").toBool(); }

    std::shared_ptr<infrastructure::SupabaseCloudService> cloud;
    QString me;
    UiHarness ui;
};

} // namespace

TEST_F(VotingPageCloudTest, TheSlidersShareTheWeeksHundredPointsAndLeavingSavesEveryVote)
{
    sql(u"UPDATE features SET created_at = now() - interval '8 days' WHERE title = 'Offline maps'"_qs);
    ASSERT_TRUE(openPage());
    EXPECT_EQ(remainingText(), u"Remaining points: 100"_qs);
    for (QQuickItem *each : ui.items(u"featureVoteSlider"_qs)) {
        EXPECT_DOUBLE_EQ(each->property("to").toDouble(), 100.0);
        EXPECT_DOUBLE_EQ(each->property("stepSize").toDouble(), 5.0);
        EXPECT_TRUE(each->isEnabled());
    }
    EXPECT_TRUE(UiHarness::visualChild(tile(u"Harvest calendar"_qs), u"featureVoteNew"_qs)->isVisible());
    EXPECT_FALSE(UiHarness::visualChild(tile(u"Offline maps"_qs), u"featureVoteNew"_qs)->isVisible())
        << "made 8 days ago";
    EXPECT_EQ(UiHarness::visualChild(page(), u"featureRankingWeek"_qs)->property("text").toString(),
              u"week: "_qs + sqlValue(u"SELECT iso_week_key(now())"_qs));

    // A tap in the middle, then four steps down: 30 on the first.
    ASSERT_TRUE(ui.click(slider(u"Harvest calendar"_qs)));
    EXPECT_EQ(remainingText(), u"Remaining points: 50"_qs);
    press(Qt::Key_Left, 4);
    EXPECT_EQ(model()->property("remaining").toInt(), 70);
    EXPECT_DOUBLE_EQ(slider(u"Seed swap"_qs)->property("to").toDouble(), 70.0) << "its 0 and the 70 left";
    EXPECT_DOUBLE_EQ(slider(u"Seed swap"_qs)->property("stepSize").toDouble(), 3.5);
    ASSERT_TRUE(ui.click(slider(u"Seed swap"_qs)));
    EXPECT_EQ(UiHarness::visualChild(tile(u"Seed swap"_qs), u"featureVoteUsed"_qs)->property("text").toString(),
              u"Used: 35"_qs);
    EXPECT_EQ(UiHarness::visualChild(tile(u"Harvest calendar"_qs), u"featureVoteLeft"_qs)->property("text").toString(),
              u"Left: 35"_qs);
    ui.screenshot(u"voting/voting_page"_qs);

    // Back to 0: the entry stays and is written with 0 points.
    ASSERT_TRUE(ui.click(slider(u"Harvest calendar"_qs)));
    press(Qt::Key_Left, 25);
    EXPECT_EQ(slider(u"Harvest calendar"_qs)->property("value").toDouble(), 0.0);
    EXPECT_EQ(remainingText(), u"Remaining points: 65"_qs);
    EXPECT_EQ(saved(), QString()) << "nothing is written while the sliders move";

    ASSERT_TRUE(ui.click(u"votingBack"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return left(); }));
    EXPECT_EQ(saved(), u"Harvest calendar=0, Seed swap=35"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(VotingPageCloudTest, PointsMovedFromOneFeatureToAnotherAreSavedWithinTheBudget)
{
    // The whole week spent: a feature without points has nothing to take.
    store(u"Harvest calendar"_qs, 40);
    store(u"Seed swap"_qs, 60);
    ASSERT_TRUE(openPage());
    EXPECT_EQ(remainingText(), u"Remaining points: 0"_qs);
    EXPECT_DOUBLE_EQ(slider(u"Harvest calendar"_qs)->property("value").toDouble(), 40.0);
    EXPECT_FALSE(slider(u"Watering reminders"_qs)->isEnabled());

    // 60 → 30 on the second, then 40 → 65 on the first: written in the map's order alone the
    // first would reach 125 points beside the stored 60 and be refused.
    ASSERT_TRUE(ui.click(slider(u"Seed swap"_qs)));
    ASSERT_TRUE(ui.click(slider(u"Harvest calendar"_qs)));
    press(Qt::Key_Right, 10);
    EXPECT_EQ(model()->property("remaining").toInt(), 5) << remainingText().toStdString();

    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([&] { return left(); })) << model()->property("saveError").toString().toStdString();
    EXPECT_EQ(saved(), u"Harvest calendar=65, Seed swap=30"_qs);
}

TEST_F(VotingPageCloudTest, AFailedSaveKeepsTheVotesSaysSoAndLetsThePageGo)
{
    ASSERT_TRUE(openPage());
    ASSERT_TRUE(ui.click(slider(u"Offline maps"_qs)));
    ASSERT_TRUE(ui.click(slider(u"Seed swap"_qs)));
    const int offline = model()->property("remaining").toInt();
    // The feature is withdrawn while the page is open: its vote is refused.
    sql(u"DELETE FROM features WHERE title = 'Offline maps'"_qs);

    ASSERT_TRUE(ui.click(u"votingBack"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"votingSaveFailed"_qs)->isVisible(); }));
    EXPECT_FALSE(left()) << "the page stays with the votes";
    EXPECT_EQ(model()->property("remaining").toInt(), offline);
    EXPECT_DOUBLE_EQ(slider(u"Offline maps"_qs)->property("value").toDouble(), 50.0);
    ui.screenshot(u"voting/voting_save_failed"_qs);

    ASSERT_TRUE(ui.click(u"votingLeaveAnyway"_qs));
    EXPECT_TRUE(left());
}

TEST_F(VotingPageCloudTest, ClosingTheWindowWaitsUntilTheVotesAreSaved)
{
    ASSERT_TRUE(openPage());
    ASSERT_TRUE(ui.click(slider(u"Watering reminders"_qs)));
    QQuickWindow *window = ui.window();
    window->close();
    EXPECT_TRUE(window->isVisible()) << "the close is held for the save";
    ASSERT_TRUE(UiHarness::waitFor([&] { return !window->isVisible(); }));
    EXPECT_EQ(saved(), u"Watering reminders=50"_qs);
}

TEST_F(VotingPageCloudTest, APageTakenAwayWithoutAskingStillSavesItsVotes)
{
    // As a main destination of the rail replaces every page without asking the top one.
    ASSERT_TRUE(openPage());
    ASSERT_TRUE(ui.click(slider(u"Seed swap"_qs)));
    page()->deleteLater();
    ASSERT_TRUE(UiHarness::waitFor([&] { return saved() == u"Seed swap=50"_qs; })) << saved().toStdString();
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(VotingPageCloudTest, TheRankingListsTheFeaturesBestFirstAndSaysWhenThereAreNone)
{
    auto otherCloud = client();
    const QString other = signedInUser(*otherCloud, u"voter-other"_qs).id;
    sql(u"INSERT INTO feature_votes (user_id, feature_id, points, week_key) "
        "SELECT '%1', id, 70, iso_week_key(now()) FROM features WHERE title = 'Seed swap'"_qs.arg(other));
    store(u"Offline maps"_qs, 20);
    ASSERT_TRUE(openPage());

    ASSERT_TRUE(ui.click(u"featureRankingHeader"_qs));
    ASSERT_TRUE(ui.waitForPopup(u"featureRankingDialog"_qs));
    ASSERT_TRUE(ui.settlePopups());
    QStringList shown;
    for (QQuickItem *row : ui.items(u"featureRankingRow"_qs))
        shown << UiHarness::visualChild(row, u"featureRankingTitle"_qs)->property("text").toString() + u" "_qs +
                     UiHarness::visualChild(row, u"featureRankingPoints"_qs)->property("text").toString();
    EXPECT_EQ(shown.mid(0, 2), (QStringList{u"Seed swap Points: 70"_qs, u"Offline maps Points: 20"_qs}));
    EXPECT_EQ(shown.size(), 4);
    ui.screenshot(u"voting/ranking_dialog"_qs);
    ASSERT_TRUE(ui.click(u"featureRankingClose"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"featureRankingDialog"_qs) == nullptr; }));
    ASSERT_TRUE(ui.settlePopups());

    // Every tap reads anew: with no active feature the ranking is empty.
    sql(u"UPDATE features SET is_active = false"_qs);
    ASSERT_TRUE(ui.click(u"featureRankingHeader"_qs));
    ASSERT_TRUE(ui.waitForPopup(u"featureRankingDialog"_qs));
    EXPECT_TRUE(ui.item(u"featureRankingEmpty"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"featureRankingEmpty"_qs)->property("text").toString(), u"Noch keine Stimmen"_qs);
}
