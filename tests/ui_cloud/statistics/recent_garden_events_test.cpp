// The recent events panel of a garden against the local cloud: the newest events of the
// user's own garden with their labels, dates in the reader's language, plants and notes.
#include "infrastructure/repositories/garden_events/recent_garden_events_repository.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/statistics/recent_garden_events_model.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQmlComponent>
#include <QQuickItem>

using hortana::presentation::RecentGardenEventsModel;
using hortana::test::UiHarness;

namespace {

// Checks the recent events widget against rows written by SQL, where quoted() doubles single
// quotes so that a note stays one literal. The model gets its data through two functions, one for
// the events of a garden and one for a plant, which a test must install before it loads the page.
// The events function asks the real repository over the signed-in client, and catalogue() turns a
// plants row into a domain plant. The tests then compare the items on screen with the inserted
// rows.
QString quoted(const QString &text)
{
    return u"'"_qs + QString(text).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
}

// The client is a raw pointer and must outlive the task.
QCoro::Task<std::optional<hortana::domain::Plant>> catalogue(hortana::infrastructure::CloudService *cloud,
                                                              qint64 plantId)
{
    auto task = cloud->list(hortana::infrastructure::CloudQuery::from(u"plants"_qs).eq(u"id"_qs, plantId));
    const nlohmann::ordered_json rows = co_await std::move(task);
    // An answer that is no array and an empty one both mean that there is no such plant.
    if (!rows.is_array() || rows.empty())
        co_return std::nullopt;
    const auto &row = rows.front();
    // The default covers a missing key only: a name that is present must be a string, as value()
    // throws on a JSON null.
    hortana::domain::Plant plant(plantId, QString::fromStdString(row.value("name_common", std::string())),
                                 QString::fromStdString(row.value("name_latin", std::string())));
    co_return plant;
}

} // namespace

class StatsRecentGardenEventsTest : public hortana::test::CloudClientTest
{
protected:
    // The sources hold pointers and references to a test's local variables, so they must not stay
    // installed for the next test.
    void TearDown() override { RecentGardenEventsModel::setDefaultSources(std::nullopt); }

    UiHarness ui;
};

TEST_F(StatsRecentGardenEventsTest, OwnGardenListsItsNewestEventsWithDatesAndPlants)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"stats-events"_qs);
    // RETURNING makes the insert yield the new id, which the later rows and the widget refer to.
    const qint64 garden = sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', 'Obstwiese') RETURNING id"_qs
                                       .arg(user.id))
                              .toLongLong();
    // Latin names are unique in the catalogue, which keeps its rows between runs.
    const QString latin = u"Malus stats %1"_qs.arg(freshTag());
    const qint64 apple = sqlValue(u"INSERT INTO plants (name_latin, name_common, read_permission) VALUES ('%1', 'Apfel', 'TEST') RETURNING id"_qs
                                      .arg(latin))
                             .toLongLong();
    // The mixed-case table name needs its double quotes, since PostgreSQL folds unquoted names to
    // lower case.
    const qint64 gp = sqlValue(u"INSERT INTO \"gardenPlants\" (garden_id, plant_id, nickname) VALUES (%1, %2, 'Boskoop') "
                               "RETURNING id"_qs.arg(garden).arg(apple))
                          .toLongLong();
    // Keeps three kinds of note apart: a text, an empty string stored as '' and a null QString
    // stored as NULL.
    const auto event = [&](const char *type, const char *when, const QString &note) {
        // The last three values go in with a single arg() call, so a percent marker inside a note
        // would not be replaced again.
        sql(u"INSERT INTO \"gardenPlant_events\" (gardenplant_id, type, event_date, note) VALUES (%1, '%2', '%3', %4)"_qs
                .arg(gp)
                .arg(QString::fromLatin1(type), QString::fromLatin1(when), note.isNull() ? u"NULL"_qs : quoted(note)));
    };
    // Inserted out of order on purpose of the check: April, September, February, December 2024.
    // Newest first with a limit of three, that gives September, April, February.
    event("blossom_end", "2025-04-20T10:00:00Z", u"Voll in Blüte"_qs);
    event("harvest_fruit", "2025-09-03T10:00:00Z", u""_qs);
    event("pruning", "2025-02-11T10:00:00Z", QString());
    event("cuttings", "2024-12-01T10:00:00Z", QString()); // beyond the limit of three

    hortana::infrastructure::CloudService *service = cloud.get();
    RecentGardenEventsModel::Sources sources;
    // The repository lives in the coroutine's frame, and awaiting here keeps it alive until the
    // answer is in. Returning the task directly would destroy the repository first.
    sources.events = [service](qint64 gardenId, int limit, bool publicView) -> QCoro::Task<QList<hortana::domain::RecentGardenEvent>> {
        hortana::infrastructure::RecentGardenEventsRepository repository(*service);
        auto task = publicView ? repository.loadRecentEventsForPublicGarden(gardenId, limit)
                               : repository.loadRecentEventsForPrivateGarden(gardenId, limit);
        QList<hortana::domain::RecentGardenEvent> events = co_await std::move(task);
        co_return events;
    };
    int plantFetches = 0;
    // No coroutine itself: it counts the call at once and passes on the task of catalogue(). The
    // counter is held by reference and has to outlive the calls.
    sources.plant = [service, &plantFetches](qint64 plantId) {
        ++plantFetches;
        return catalogue(service, plantId);
    };
    RecentGardenEventsModel::setDefaultSources(sources);

    ASSERT_TRUE(ui.loadPage(u"Hortana.Statistics"_qs, u"RecentGardenEventsWidget"_qs,
                            {{u"gardenId"_qs, garden}, {u"limit"_qs, 3}}, {520, 520}))
        << ui.errors().join(u'\n').toStdString();
    // Rows count from 0, so row 2 is the third and last one expected. Once it exists, the missing
    // row 3 shows that the limit was kept.
    ASSERT_TRUE(UiHarness::waitFor([&] { return hortana::test::statsui::findItem(ui, u"recentEventRow2"_qs) != nullptr; }, 15000));
    EXPECT_EQ(hortana::test::statsui::findItem(ui, u"recentEventRow3"_qs), nullptr);
    EXPECT_EQ(plantFetches, 1) << "three events of one plant fetch it once";

    // In the expected order, newest first. The first label is the stored type unchanged, the other
    // two are worded.
    const struct
    {
        const char *label;
        QDate date;
        const char *note;
    } rows[] = {
        {"harvest_fruit", {2025, 9, 3}, ""},
        {"Blossom end", {2025, 4, 20}, "Voll in Blüte"},
        {"Pruning", {2025, 2, 11}, ""},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString n = QString::number(i);
        EXPECT_EQ(hortana::test::statsui::findItem(ui, u"recentEventLabel"_qs + n)->property("text").toString(), QString::fromUtf8(rows[i].label));
        // The widget shows local dates, so the expected day is derived from 10:00 UTC in the
        // machine's own zone. At UTC+14, 10:00 on 3 September is already midnight of 4 September.
        const QDate local = QDateTime(rows[i].date, QTime(10, 0), Qt::UTC).toLocalTime().date();
        // Month and day have no leading zeros, as in 9/3/2025.
        EXPECT_EQ(hortana::test::statsui::findItem(ui, u"recentEventDate"_qs + n)->property("text").toString(), local.toString(u"M/d/yyyy"_qs));
        EXPECT_EQ(hortana::test::statsui::findItem(ui, u"recentEventPlant"_qs + n)->property("text").toString(), u"Apfel"_qs);
        QQuickItem *note = hortana::test::statsui::findItem(ui, u"recentEventNote"_qs + n);
        // Only the April row has a text to show; the empty note and the NULL one are both hidden.
        EXPECT_EQ(note->isVisible(), rows[i].note[0] != '\0');
    }
    EXPECT_FALSE(ui.screenshot(u"stats_recent_garden_events"_qs).isEmpty());

    // Another user's garden shows nothing of these events.
    const auto other = client();
    (void)signedInUser(*other, u"stats-events-other"_qs);
    // Asks for the same garden id with a limit of 10, above the four stored events, so an empty
    // list cannot come from the limit.
    hortana::infrastructure::RecentGardenEventsRepository foreign(*other);
    EXPECT_TRUE(hortana::test::awaitTask(foreign.loadRecentEventsForPrivateGarden(garden, 10)).isEmpty());
}

TEST_F(StatsRecentGardenEventsTest, GardenWithoutEventsShowsTheEmptyText)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"stats-noevents"_qs);
    const qint64 garden = sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', 'Leer') RETURNING id"_qs
                                       .arg(user.id))
                              .toLongLong();
    hortana::infrastructure::CloudService *service = cloud.get();
    RecentGardenEventsModel::Sources sources;
    // The plant source stays unset, as a garden without events has no plant to look up.
    sources.events = [service](qint64 gardenId, int limit, bool) -> QCoro::Task<QList<hortana::domain::RecentGardenEvent>> {
        hortana::infrastructure::RecentGardenEventsRepository repository(*service);
        auto task = repository.loadRecentEventsForPrivateGarden(gardenId, limit);
        QList<hortana::domain::RecentGardenEvent> events = co_await std::move(task);
        co_return events;
    };
    RecentGardenEventsModel::setDefaultSources(sources);
    // No limit is given here, so the widget's own default applies.
    ASSERT_TRUE(ui.loadPage(u"Hortana.Statistics"_qs, u"RecentGardenEventsWidget"_qs, {{u"gardenId"_qs, garden}},
                            {520, 200}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *empty = ui.item(u"recentEventsEmpty"_qs);
    ASSERT_NE(empty, nullptr);
    // The item exists as soon as the page is loaded, so the wait is for its visibility.
    ASSERT_TRUE(UiHarness::waitFor([&] { return empty->isVisible(); }, 15000));
    EXPECT_EQ(empty->property("text").toString(), u"No recent events"_qs);
}
