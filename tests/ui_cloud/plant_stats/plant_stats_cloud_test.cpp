// The plant statistics and events against the local cloud: a seeded garden's plant ranked
// first and a plant nobody uses unranked, in the view and in the statistics dialog; and
// the events dialog and its badge showing the user's own garden events, never another
// user's.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/datasources/plant_stats/plant_stats.h"
#include "presentation/plant_stats/plant_stats_sources.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>

using hortana::presentation::PlantStatsSources;
using hortana::test::awaitTask;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

// The ranks compare a plant with every other the cloud holds.
class PlantStatsCloudTest : public hortana::test::OwnCloudTest
{
protected:
    // The sources are installed through a static call and outlive a single test, so each test
    // takes its own away; otherwise the next one could still reach this test's cloud.
    void TearDown() override { PlantStatsSources::install(std::nullopt); }

    // A catalogue plant of its own, so other tests' gardens leave it alone.
    static qint64 freshPlant(const char *kind)
    {
        // The tag ends the Latin name, which makes it a new one for every call: "usata" becomes
        // "Planta usata" plus the tag, with "usata" alone as the common name. RETURNING hands back
        // the new row's id in the same statement.
        return sqlValue(u"INSERT INTO plants (name_latin, name_common, read_permission) VALUES ('Planta %1 %2', '%1', 'TEST') RETURNING id"_qs
                            .arg(QString::fromLatin1(kind), freshTag()))
            .toLongLong();
    }
    // A garden is always inserted at the same place; only the owner, the name and the country
    // vary. The returned id is what place() needs.
    static qint64 gardenOf(const hortana::test::TestUser &user, const char *name, const char *country = "DE")
    {
        return sqlValue(u"INSERT INTO gardens (user_id, name, country_code, postal_code, lat, lon) VALUES "
                        "('%1', '%2', '%3', '80331', 48.1372, 11.5756) RETURNING id"_qs
                            .arg(user.id, QString::fromLatin1(name), QString::fromLatin1(country)))
            .toLongLong();
    }
    // `copies` garden plants of `plant` in `garden`, the first one's id.
    static qint64 place(qint64 garden, qint64 plant, int copies, const char *nickname)
    {
        // One statement inserts a row for each number of generate_series, so 5 copies give 5
        // garden plants that differ only in their ids. The outer select reduces the returned ids
        // to the smallest, which is the one events() is then given.
        return sqlValue(u"WITH made AS (INSERT INTO \"gardenPlants\" (garden_id, plant_id, nickname) "
                        "SELECT %1, %2, '%3' FROM generate_series(1, %4) RETURNING id) SELECT min(id) FROM made"_qs
                            .arg(garden)
                            .arg(plant)
                            .arg(QString::fromLatin1(nickname))
                            .arg(copies))
            .toLongLong();
    }
    static void events(qint64 gardenPlant, int count, const char *type)
    {
        // Each event lies one more day back: a count of 3 gives events one, two and three days
        // ago, so none is in the future and no two share a date.
        sql(u"INSERT INTO \"gardenPlant_events\" (gardenplant_id, type, event_date) SELECT %1, '%2', "
            "now() - make_interval(days => n) FROM generate_series(1, %3) AS n"_qs.arg(gardenPlant)
                .arg(QString::fromLatin1(type))
                .arg(count));
    }
    QQuickItem *find(const char *name) const { return statsui::findItem(ui, QString::fromLatin1(name)); }

    UiHarness ui;
};

TEST_F(PlantStatsCloudTest, AUsedPlantRanksFirstAndAnUnusedOneHasNoRank)
{
    const std::shared_ptr<hortana::infrastructure::SupabaseCloudService> cloud = client();
    const hortana::test::TestUser ida = signedInUser(*cloud, u"pstats-rank"_qs);
    const qint64 used = freshPlant("usata");
    const qint64 unused = freshPlant("ignota");
    // More placements and events than any other plant has.
    const int most = sqlValue(u"SELECT coalesce(max(in_gardens), 0) FROM plant_analytics_view"_qs).toInt() + 1;
    // One more than the present maximum gives a strict lead: if the busiest plant has 7 events,
    // this one gets 8, so rank 1 can't be a tie. On an empty view max() is NULL, which coalesce
    // turns into 0, and one event is still placed.
    const int mostEvents = sqlValue(u"SELECT coalesce(max(plant_events), 0) FROM plant_analytics_view"_qs).toInt() + 1;
    // All copies stand in one garden of one user. This leads by placements but not by distinct
    // gardens or users, which is why those two ranks are only expected to be at least 1 below.
    const qint64 first = place(gardenOf(ida, "Rangliste"), used, most, "Spitzenreiter");
    // The events all hang on the first copy; the rank by events is expected for the catalogue
    // plant as a whole, not for one garden plant.
    events(first, mostEvents, "pruning");

    const nlohmann::ordered_json stats = awaitTask(hortana::infrastructure::fetchPlantStats(*cloud, used));
    EXPECT_EQ(stats["in_gardens"], most);
    EXPECT_EQ(stats["rank_in_gardens"], 1);
    EXPECT_EQ(stats["rank_in_events"], 1);
    EXPECT_GE(stats["rank_in_unique_gardens"].get<qint64>(), 1);
    EXPECT_GE(stats["rank_by_users"].get<qint64>(), 1);
    // For a plant without placements 0 stands for "no rank", so the keys must be present with 0
    // and not be missing.
    const nlohmann::ordered_json none = awaitTask(hortana::infrastructure::fetchPlantStats(*cloud, unused));
    for (const char *key : {"in_gardens", "rank_in_gardens", "rank_in_unique_gardens", "rank_by_users", "rank_in_events"})
        EXPECT_EQ(none[key], 0) << key;
    // No used plant shares a rank with the unused ones.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plant_analytics_view WHERE in_gardens = 0 AND rank_in_gardens <> 0"_qs), u"0"_qs);
    // Together with the query before it this checks both directions over the whole view: rank 0
    // goes with no placements, and any placement goes with a rank other than 0. Both counts come
    // back as text, hence the comparison with "0".
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plant_analytics_view WHERE in_gardens > 0 AND rank_in_gardens = 0"_qs), u"0"_qs);

    // The statistics dialog over the cloud: the trophy on the first card, no badge for the unused plant.
    PlantStatsSources::install(PlantStatsSources::over(cloud, nullptr, {}));
    // The used plant goes first and the unused one second through the same steps, so the only
    // difference the dialog can show comes from the statistics.
    for (const qint64 plant : {used, unused}) {
        ASSERT_TRUE(ui.loadPopup(u"Hortana.PlantStats"_qs, u"PlantStatsPopup"_qs, {{u"plantId"_qs, plant}}, {560, 860}));
        QMetaObject::invokeMethod(ui.window()->property("page").value<QObject *>(), "open");
        ASSERT_TRUE(ui.waitForPopup(u"plantStatsPopup"_qs));
        // The dialog opens before its figures have arrived. The cards are read only once the
        // loading sign is hidden, and the wait is long because a real request is under way.
        ASSERT_TRUE(UiHarness::waitFor([&] { return !find("plantStatsLoading")->isVisible(); }, 15000));
        QQuickItem *badge = nullptr;
        // The search stays below the first card, as other cards may have a badge of the same name.
        // It goes through the card's children one by one and keeps the first hit.
        for (QQuickItem *item : find("statCard0")->childItems())
            if (!badge)
                badge = UiHarness::visualChild(item, u"rankBadge"_qs);
        // The badge item must exist for both plants; being unranked is shown by hiding it, so the
        // visibility is compared and not the presence.
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->isVisible(), plant == used);
        // Only the used plant has garden plants with a nickname ("Spitzenreiter"), so the nickname
        // part has nothing to show for the other.
        EXPECT_EQ(find("plantStatsNicknames")->isVisible(), plant == used);
        if (plant == used) {
            EXPECT_FALSE(ui.screenshot(u"plant_stats_cloud_ranked"_qs).isEmpty());
        }
    }
}

TEST_F(PlantStatsCloudTest, TheEventsDialogAndItsBadgeShowOnlyTheUsersOwnGardens)
{
    const std::shared_ptr<hortana::infrastructure::SupabaseCloudService> idaCloud = client();
    const hortana::test::TestUser ida = signedInUser(*idaCloud, u"pstats-ev-i"_qs);
    // The second user gets a client of her own, so that signing in does not replace the session
    // the dialog reads with.
    const auto eveCloud = client();
    const hortana::test::TestUser eve = signedInUser(*eveCloud, u"pstats-ev-e"_qs);
    const qint64 plant = freshPlant("eventi");
    // The counts differ on purpose: 3 events are the user's own and 4 are the other's. A count of
    // 7 would mean both were read, 4 that the wrong ones were.
    events(place(gardenOf(ida, "Idas Garten"), plant, 1, "Idas Apfel"), 3, "pruning");
    events(place(gardenOf(eve, "Eves Garten", "AT"), plant, 1, "Eves Apfel"), 4, "fruit_start");

    PlantStatsSources sources = PlantStatsSources::over(idaCloud, nullptr, {});
    hortana::infrastructure::CloudService *service = idaCloud.get();
    // The plant is read straight from its table by id, replacing the source that over() set up.
    // The lambda holds a bare pointer, so idaCloud has to live as long as the source can be
    // called; after the wait only the id is used, which the coroutine keeps as its own parameter.
    sources.plant = [service](qint64 id) -> QCoro::Task<std::optional<hortana::domain::Plant>> {
        auto task = service->list(hortana::infrastructure::CloudQuery::from(u"plants"_qs).eq(u"id"_qs, id));
        const nlohmann::ordered_json rows = co_await std::move(task);
        // An unknown id gives an empty list, and the caller then gets no plant instead of one
        // without a name.
        if (!rows.is_array() || rows.empty())
            co_return std::nullopt;
        co_return hortana::domain::Plant(id, u"-"_qs, QString::fromStdString(rows.front().value("name_latin", std::string())));
    };
    PlantStatsSources::install(sources);

    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantStats"_qs, u"PlantEventsFab"_qs, {{u"plantId"_qs, plant}}, {520, 700}));
    QQuickItem *fab = find(QStringLiteral("plant_events_%1").arg(plant).toLatin1().constData());
    ASSERT_TRUE(fab);
    // The count means something only after the button has stopped waiting for its events.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !fab->property("waiting").toBool(); }, 15000));
    EXPECT_EQ(fab->property("count").toInt(), 3);
    ASSERT_TRUE(ui.click(fab));
    ASSERT_TRUE(ui.waitForPopup(u"plantEventsPopup"_qs));
    // The title may not exist yet while the dialog loads, so each poll looks it up again and tests
    // for null before asking for its visibility.
    ASSERT_TRUE(UiHarness::waitFor([&] { return find("plantEventsTitle") && find("plantEventsTitle")->isVisible(); }, 15000));
    // The match ends with a space because the tag of freshPlant follows the kind in the Latin
    // name.
    EXPECT_TRUE(find("plantEventsTitle")->property("text").toString().contains(u" - Planta eventi "_qs))
        << find("plantEventsTitle")->property("text").toString().toStdString();
    int rows = 0;
    QStringList nicknames;
    // Goes depth first through the item tree, counting visible nickname labels and keeping their
    // texts. Hidden ones are passed over, but their children are still visited. It is a
    // std::function because the lambda has to call itself.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == u"eventNickname"_qs && item->isVisible()) {
            ++rows;
            nicknames.append(item->property("text").toString());
        }
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    // Climbing to the topmost item first makes the walk cover items that lie outside the page
    // itself, such as those of an open popup.
    QQuickItem *root = ui.window()->contentItem();
    while (root->parentItem())
        root = root->parentItem();
    walk(root);
    EXPECT_EQ(rows, 3);
    // Three rows and three times the same nickname leave no room for a row of the other user.
    EXPECT_EQ(nicknames.count(u"Idas Apfel"_qs), 3);
    EXPECT_FALSE(ui.screenshot(u"plant_events_cloud_own_gardens"_qs).isEmpty());
}
