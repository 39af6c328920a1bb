// The content reports against the local cloud, as an administrator reads them: only the 50
// newest are listed and counted on the board and in the pending list, a reported comment
// shows its text and both users' names, and it opens its plant only when the search
// observes that plant.
#include "application/report/report_bloc.h"
#include "infrastructure/datasources/comment/comment_supabase_data_source.h"
#include "infrastructure/datasources/report/user_content_report_remote_data_source.h"
#include "infrastructure/repositories/comment/comment_repository_supabase_impl.h"
#include "infrastructure/repositories/report/user_content_report_repository_supabase_impl.h"
#include "infrastructure/repositories/review/review_repository_impl.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/admin/report_board_model.h"
#include "presentation/admin/report_row.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QRandomGenerator>
#include <QSignalSpy>

using namespace hortana;
using presentation::ReportBoardModel;
using presentation::ReportRow;
using test::UiHarness;

namespace {

// The 50 newest reports are the whole cloud's: a cloud of its own, so reports that tests
// beside it file are not among them.
class ReportBoardCloudTest : public test::OwnCloudTest
{
protected:
    // Signs in three users on three clients, so no sign-in replaces another's session. Only the
    // administrator's client is kept in `cloud`, and every source and repository below is built on
    // it, so the board reads as the administrator.
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        cloud = client();
        const test::TestUser admin = signedInUser(*cloud, u"reports-admin"_qs);
        sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(admin.id));
        auto reporterCloud = client();
        reporter = signedInUser(*reporterCloud, u"reports-reporter"_qs).id;
        auto targetCloud = client();
        target = signedInUser(*targetCloud, u"reports-target"_qs).id;
        // At most 12 characters of the tag are kept, so 'Melder-' gives a nickname of 19
        // characters at the most. The tests compare the part before the tag, since the tag itself
        // varies.
        const QString tag = freshTag().toLower().remove(u'-').left(12);
        sql(u"UPDATE users SET nickname = 'Melder-%1' WHERE id = '%2'"_qs.arg(tag, reporter));
        sql(u"UPDATE users SET nickname = 'Ziel-%1' WHERE id = '%2'"_qs.arg(tag, target));

        // Built from the bottom up: the data source on the client, the repository on the source,
        // the bloc on the repository. The installed function then hands that one bloc to whichever
        // model asks for it.
        reportSource = std::make_unique<infrastructure::UserContentReportRemoteDataSource>(*cloud);
        reports = std::make_shared<infrastructure::UserContentReportRepositorySupabaseImpl>(*reportSource);
        bloc = std::make_shared<application::ReportBloc>(reports);
        ReportBoardModel::install([this] { return bloc; });
        commentSource = std::make_unique<infrastructure::CommentSupabaseDataSource>(*cloud);
        sources.users = std::make_shared<infrastructure::UserRepositorySupabaseImpl>(*cloud);
        sources.comments = std::make_shared<infrastructure::CommentRepositorySupabaseImpl>(*commentSource);
        sources.reviews = std::make_shared<infrastructure::ReviewRepositoryImpl>(*cloud);
        // Reads the member at the time of the call, so a test can change `observed` between two
        // views of the same report without installing the sources again.
        sources.observedPlants = [this] { return observed; };
        ReportRow::install([this] { return sources; });
    }
    void TearDown() override
    {
        // Both installed functions capture this fixture, so they have to go before it is
        // destroyed; a later model or row would otherwise call into a dead object.
        ReportBoardModel::install(std::nullopt);
        ReportRow::install(std::nullopt);
    }

    // `count` pending reports of the target, a day ahead so they are the cloud's newest.
    void fileReports(int count)
    {
        // now() is the same for the whole statement, so the rows lie exactly one second apart and
        // their order is unambiguous: u1 is the oldest and the highest number the newest. The
        // two-argument arg fills %1 and %2, the next one fills %3.
        sql(u"INSERT INTO usercontent_reports (user_id, target_user_id, content_type, content_id, reason, created_at) "
            "SELECT '%1', '%2', 'user', 'u' || i, 'spam', now() + interval '1 day' + i * interval '1 second' "
            "FROM generate_series(1, %3) AS i"_qs.arg(reporter, target).arg(count));
    }
    // True once the model is loaded with exactly `count` reports. Before the model exists it
    // returns false instead of failing, which lets waitFor poll it from the start. It looks only
    // at pages loaded in `ui`.
    bool listed(int count) const
    {
        QObject *model = ui.object(u"reportBoardModel"_qs);
        if (!model)
            model = ui.object(u"pendingReportsModel"_qs);
        return model && model->property("state").toString() == u"loaded"_qs
               && model->property("reports").toList().size() == count;
    }

    // Members are destroyed in reverse order of declaration, so the page in `ui` goes first and
    // the client, on which the sources and repositories were built, goes last.
    std::shared_ptr<infrastructure::SupabaseCloudService> cloud;
    QString reporter;
    QString target;
    std::unique_ptr<infrastructure::UserContentReportRemoteDataSource> reportSource;
    std::shared_ptr<infrastructure::UserContentReportRepositorySupabaseImpl> reports;
    std::unique_ptr<infrastructure::CommentSupabaseDataSource> commentSource;
    std::shared_ptr<application::ReportBloc> bloc;
    ReportRow::Sources sources;
    QList<domain::Plant> observed;
    UiHarness ui;
};

} // namespace

TEST_F(ReportBoardCloudTest, OnlyTheFiftyNewestAreListedAndCounted)
{
    // Ten more than the limit: u60 down to u11 fit into the list, u1 to u10 fall out.
    fileReports(60);
    ASSERT_TRUE(ui.loadPage(u"Hortana.Admin"_qs, u"AdminDashboardPage"_qs, {}, {900, 900}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([this] { return listed(50); }));
    // Both cards are expected to show 50 although 60 pending reports were filed, so the figures
    // follow the loaded list and not the table.
    QQuickItem *total = UiHarness::visualChild(ui.item(u"reportCounterTotal"_qs), u"statCardValue"_qs);
    QQuickItem *pending = UiHarness::visualChild(ui.item(u"reportCounterPending"_qs), u"statCardValue"_qs);
    EXPECT_EQ(total->property("text").toString(), u"50"_qs);
    EXPECT_EQ(pending->property("text").toString(), u"50"_qs);
    // The newest first: the last of the 60 filed.
    EXPECT_EQ(ui.object(u"reportBoardModel"_qs)->property("reports").toList().first().toMap().value(u"contentId"_qs),
              u"u60"_qs);

    // The list gets a harness of its own and is read through its own model, because `listed` would
    // look at the board still open in `ui`.
    UiHarness home;
    ASSERT_TRUE(home.loadPage(u"Hortana.Admin"_qs, u"PendingReportsList"_qs, {}, {900, 900}));
    QObject *list = home.object(u"pendingReportsModel"_qs);
    ASSERT_TRUE(UiHarness::waitFor([list] {
        return list->property("state").toString() == u"loaded"_qs && list->property("reports").toList().size() == 50;
    }));
    // A loaded model does not yet mean that the rows have been created, so the items on screen are
    // awaited separately.
    ASSERT_TRUE(UiHarness::waitFor([&home] { return home.items(u"reportListItem"_qs).size() == 50; }));
}

TEST_F(ReportBoardCloudTest, AReportedCommentShowsItsTextAndOpensOnlyAnObservedPlant)
{
    // bounded(9000) gives 0 to 8999, so the id lies between 990000 and 998999. It serves as the
    // comment's object and as its plant, and the test later looks for it among the observed
    // plants.
    const qint64 plantId = 990000 + QRandomGenerator::global()->bounded(9000);
    const QString commentId = sqlValue(
        u"INSERT INTO comments (content, user_id, object_type, object_id, plant_id) "
        "VALUES ('Dieser Kommentar ist gemein', '%1', 'plant', %2, %2) RETURNING comment_id"_qs.arg(target).arg(plantId));
    // Two days ahead is later than anything fileReports writes, which ends a little over one day
    // ahead, so this report comes first in the list.
    sql(u"INSERT INTO usercontent_reports (user_id, target_user_id, content_type, content_id, reason, created_at) "
        "VALUES ('%1', '%2', 'comment', '%3', 'rude', now() + interval '2 days')"_qs.arg(reporter, target, commentId));
    ASSERT_TRUE(ui.loadPage(u"Hortana.Admin"_qs, u"AdminDashboardPage"_qs, {}, {900, 900}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui.object(u"reportBoardModel"_qs)->property("state") == u"loaded"_qs; }));
    const QVariantMap newest = ui.object(u"reportBoardModel"_qs)->property("reports").toList().first().toMap();
    ASSERT_EQ(newest.value(u"contentId"_qs).toString(), commentId);

    // The first row belongs to the newest report checked above. Its text and names are awaited
    // because they are not part of the report: the row has to read the comment and the users
    // first.
    QQuickItem *row = ui.items(u"reportListItem"_qs).first();
    ASSERT_TRUE(UiHarness::waitFor([row] {
        QQuickItem *content = UiHarness::visualChild(row, u"reportContent"_qs);
        return content && content->property("text").toString() == u"Dieser Kommentar ist gemein"_qs;
    }));
    ASSERT_TRUE(UiHarness::waitFor([row] {
        return UiHarness::visualChild(row, u"reportTarget"_qs)->property("text").toString().startsWith(u"Ziel-"_qs);
    }));
    EXPECT_TRUE(UiHarness::visualChild(row, u"reportReporter"_qs)->property("text").toString().startsWith(u"Melder-"_qs));

    // A row object without any QML, so its signals can be watched directly. Loading of details is
    // switched off before the report is set, which keeps the later viewContent as the step under
    // test.
    ReportRow reader;
    reader.setLoadsDetails(false);
    reader.setReport(newest);
    QSignalSpy opened(&reader, &ReportRow::plantOpened);
    QSignalSpy notices(&reader, &ReportRow::notice);
    QSignalSpy ended(&reader, &ReportRow::contentViewEnded);
    // A neighbouring plant instead of an empty list: this way the check shows that ids are
    // compared, not merely that some plant is observed.
    observed = {domain::Plant(plantId + 1, u"Other"_qs, u"Alia"_qs)};
    reader.viewContent();
    // The comment is read; its plant is not among the observed ones, so nothing opens.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ended.size() == 1; }));
    // Checked only after contentViewEnded has arrived; before that, an empty spy would merely mean
    // that the reading was still under way. A plant that is not observed raises no notice either.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(notices.isEmpty()) << notices.value(0).value(0).toString().toStdString();

    observed = {domain::Plant(plantId + 1, u"Other"_qs, u"Alia"_qs), domain::Plant(plantId, u"Mine"_qs, u"Mea"_qs)};
    reader.viewContent();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !opened.isEmpty(); }));
    // The signal carries the whole observed list and a zero-based position in it: the plant stands
    // second of two, hence index 1 and size 2.
    EXPECT_EQ(opened.first().value(1).toInt(), 1);
    EXPECT_EQ(opened.first().value(0).toList().size(), 2);
    ui.screenshot(u"admin/report_comment"_qs);
}
