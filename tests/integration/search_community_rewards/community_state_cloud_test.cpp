// Comments, likes and reports as the state holders see them over the local
// cloud: pages of ten with the last-page mark, optimistic likes that flip back
// when the cloud refuses, garden likes loaded in one batch, report refusals
// with their exact texts, and the duplicate report.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/messages/badge_counts.h"
#include "application/badges/badge_cubit.h"
#include "application/comments/comment_bloc.h"
#include "application/comments/comment_likes_cubit.h"
#include "application/comments/garden_likes_cubit.h"
#include "application/report/report_bloc.h"
#include "application/snackbar/snackbar_messenger_cubit.h"
#include "domain/core/report_failure.h"
#include "infrastructure/datasources/comment/comment_supabase_data_source.h"
#include "infrastructure/datasources/report/user_content_report_remote_data_source.h"
#include "infrastructure/repositories/comment/comment_repository_supabase_impl.h"
#include "infrastructure/repositories/like/comment_like_repository_supabase_impl.h"
#include "infrastructure/repositories/like/garden_like_repository_supabase_impl.h"
#include "infrastructure/repositories/report/user_content_report_repository_supabase_impl.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>

#include <atomic>

namespace app = hortana::application;
namespace domain = hortana::domain;
namespace infra = hortana::infrastructure;
using hortana::test::awaitTask;

namespace {

// A plant id no other run uses: the comment tables keep rows between runs, and parallel
// processes may start in one millisecond, so each takes a random block of its own.
qint64 freshPlantId()
{
    // The draw is widened to 64 bits before the multiplication, as 999999999 * 1000 does not fit
    // into 32. A draw of 7 gives the ids 7001, 7002 and so on, a block of 1000 before the next
    // draw's range begins. The static is initialised once per process.
    static std::atomic<qint64> next = qint64(QRandomGenerator::system()->bounded(1000000000)) * 1000;
    return ++next;
}

bool waitFor(const std::function<bool()> &condition)
{
    // qWaitFor keeps the event loop running, which the network replies and coroutines need to make
    // progress. It gives up after 15 seconds and returns false, so callers wrap it in ASSERT_TRUE.
    return QTest::qWaitFor(condition, 15000);
}

// The real garden-like repository, counting its batch loads.
class CountingGardenLikes final : public domain::GardenLikeRepository
{
public:
    explicit CountingGardenLikes(infra::CloudService &cloud) : m_real(cloud) {}
    // The ids are recorded before the call is passed on, so a load that later fails is counted
    // too.
    QCoro::Task<domain::Result<domain::GardenLikeLoad>> loadFor(QList<qint64> ids) override
    {
        batches.append(ids);
        return m_real.loadFor(ids);
    }
    QCoro::Task<domain::UnitResult> like(qint64 id) override { return m_real.like(id); }
    QCoro::Task<domain::UnitResult> unlike(qint64 id) override { return m_real.unlike(id); }
    // One entry per loadFor call, holding the ids asked for together. Likes and unlikes pass
    // through without being recorded.
    QList<QList<qint64>> batches;

private:
    infra::GardenLikeRepositorySupabaseImpl m_real;
};

} // namespace

// The badges count every comment and market entry that came after the seen
// times, whoever wrote it.
class CommunityStateCloudTest : public hortana::test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the client and the user below rely on the cloud it
        // prepares.
        OwnCloudTest::SetUp();
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"community2"_qs);
    }

    // Inserts `count` comments on `plantId`, one second apart, as the signed-in user.
    void seedComments(qint64 plantId, int count)
    {
        for (int i = 0; i < count; ++i) {
            sql(u"INSERT INTO comments (content, user_id, object_type, object_id, plant_id, created_at) "
                "VALUES ('c%1', '%2', 'plant', %3, %3, now() - interval '%4 seconds')"_qs.arg(i)
                    .arg(m_user.id)
                    .arg(plantId)
                    .arg(count - i));
        }
    }

    // Written in SQL with the owner given, so a test can create a garden for a user other than the
    // one signed in on m_cloud.
    qint64 gardenOf(const QString &userId, const QString &name)
    {
        return sqlValue(u"INSERT INTO gardens (user_id, name, public_visibility) VALUES ('%1', '%2', 'public1_view') RETURNING id"_qs.arg(userId, name))
            .toLongLong();
    }

    // The client of m_user, who is also the author of the seeded comments. A test that needs a
    // different reader signs in a second client.
    std::unique_ptr<infra::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
};

TEST_F(CommunityStateCloudTest, CommentsComeTenAPageNewestFirstWithTheLastPageMarked)
{
    const qint64 plantId = freshPlantId();
    seedComments(plantId, 12);
    infra::CommentSupabaseDataSource source(*m_cloud);
    infra::CommentRepositorySupabaseImpl repository(source);
    app::SnackbarMessengerCubit snackbar;
    // The bloc receives plain pointers to the repository and the snackbar, so both are declared
    // before it and outlive it.
    app::CommentBloc bloc({&repository, &snackbar, {}, {}, {}});

    bloc.add(app::LoadComments{plantId, true});
    ASSERT_TRUE(waitFor([&] { return std::holds_alternative<app::CommentsLoaded>(bloc.state()) && !bloc.isBusy(); }));
    // A copy, not a reference: the bloc replaces its state on the next event, and the values
    // checked here must not change underneath.
    auto loaded = std::get<app::CommentsLoaded>(bloc.state());
    ASSERT_EQ(loaded.comments.size(), 10);
    // Twelve comments were seeded, so two are still to come after the first ten.
    EXPECT_FALSE(loaded.hasReachedMax);
    EXPECT_EQ(loaded.comments.first().content, u"c11"_qs) << "newest first";
    EXPECT_EQ(loaded.plantId, plantId);

    bloc.add(app::LoadComments{plantId, false});
    // The old state is already CommentsLoaded, so waiting for the type alone would end at once.
    // The busy flag marks the end of the work, which relies on add raising it before it returns,
    // because qWaitFor tests its condition immediately.
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    loaded = std::get<app::CommentsLoaded>(bloc.state());
    // With false the second page is appended: the ten comments already held plus the remaining
    // two. The oldest, c0, must end up last.
    ASSERT_EQ(loaded.comments.size(), 12);
    EXPECT_TRUE(loaded.hasReachedMax);
    EXPECT_EQ(loaded.comments.last().content, u"c0"_qs);

    // A refresh starts over from the first page.
    bloc.add(app::LoadComments{plantId, true});
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    EXPECT_EQ(std::get<app::CommentsLoaded>(bloc.state()).comments.size(), 10);
}

TEST_F(CommunityStateCloudTest, AddingEditingAndDeletingACommentKeepsTheListAndTellsTheUser)
{
    const qint64 plantId = freshPlantId();
    seedComments(plantId, 3);
    infra::CommentSupabaseDataSource source(*m_cloud);
    infra::CommentRepositorySupabaseImpl repository(source);
    app::SnackbarMessengerCubit snackbar;
    QStringList activities;
    app::CommentBloc bloc({&repository, &snackbar,
                           [&](const QString &name, const QString &ref) { activities << name + u":"_qs + ref; },
                           {}, {}});
    bloc.add(app::LoadComments{plantId, true});
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));

    // For a comment on a plant, the object id and the plant id are the same number, as in the
    // seeded rows.
    bloc.add(app::AddComment{u"fresh"_qs, std::nullopt, u"plant"_qs, plantId, plantId});
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    auto loaded = std::get<app::CommentsLoaded>(bloc.state());
    ASSERT_EQ(loaded.comments.size(), 4);
    // An ASSERT, because the id taken from this first entry drives the edit and the delete that
    // follow.
    ASSERT_EQ(loaded.comments.first().content, u"fresh"_qs);
    const qint64 id = *loaded.comments.first().commentId;
    // The activity is reported with the id the cloud gave the new comment, so it cannot be sent
    // before the insert has answered. The exact list also proves that it is sent once.
    EXPECT_EQ(activities, QStringList{u"comment_posted:"_qs + QString::number(id)});
    EXPECT_FALSE(loaded.recentComments.isEmpty()) << "the newest comments are reloaded";

    bloc.add(app::UpdateComment{id, u"edited"_qs, std::nullopt, false});
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    EXPECT_EQ(snackbar.state().text, u"Comment updated successfully"_qs);
    EXPECT_EQ(std::get<app::CommentsLoaded>(bloc.state()).comments.first().content, u"edited"_qs);
    // The bloc's list and the table are checked separately, since a change made just in memory
    // would pass the line above.
    EXPECT_EQ(sqlValue(u"SELECT content FROM comments WHERE comment_id = %1"_qs.arg(id)), u"edited"_qs);

    // A comment that is not in the list is refused without a write.
    bloc.add(app::UpdateComment{id + 100000, u"ghost"_qs, std::nullopt, false});
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    EXPECT_TRUE(std::holds_alternative<app::CommentsError>(bloc.state()));
    EXPECT_EQ(snackbar.state().text, u"Comment not found"_qs);

    // The refused edit left the bloc in CommentsError. This delete must still work and return to
    // CommentsLoaded with three comments, so the list has to survive the error state.
    bloc.add(app::DeleteComment{id});
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    EXPECT_EQ(snackbar.state().text, u"Comment deleted successfully"_qs);
    EXPECT_EQ(std::get<app::CommentsLoaded>(bloc.state()).comments.size(), 3);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM comments WHERE comment_id = %1"_qs.arg(id)), u"0"_qs);
}

TEST_F(CommunityStateCloudTest, ALikeFlipsAtOnceAndFlipsBackWhenTheCloudRefuses)
{
    const qint64 plantId = freshPlantId();
    seedComments(plantId, 1);
    // The plant id is fresh and one comment was seeded, so the query can match a single row.
    const qint64 commentId = sqlValue(u"SELECT comment_id FROM comments WHERE plant_id = %1"_qs.arg(plantId)).toLongLong();
    // The author is someone else: one's own comments cannot be liked.
    const auto reader = client();
    const hortana::test::TestUser readerUser = signedInUser(*reader, u"liker2"_qs);
    infra::CommentLikeRepositorySupabaseImpl likes(*reader);
    // The cubit asks for the user id through a callback that captures readerUser by reference, so
    // that user must outlive the cubit.
    app::CommentLikesCubit cubit(&likes, [&] { return readerUser.id; });

    awaitTask(cubit.ensureLoaded({commentId}));
    // A comment nobody has liked still gets an entry with a count of 0, which lets callers tell
    // loaded from not yet loaded.
    ASSERT_TRUE(cubit.state().stats.contains(commentId));
    EXPECT_EQ(cubit.state().stats[commentId].likeCount, 0);

    // The task is kept and not awaited yet. A QCoro task starts running when called and continues
    // to its first suspension, so the flipped state can be read before the cloud's answer is
    // processed.
    QCoro::Task<> like = cubit.toggle(m_user.id, commentId);
    EXPECT_TRUE(cubit.state().stats[commentId].likedByMe) << "flipped before the cloud answers";
    EXPECT_EQ(cubit.state().stats[commentId].likeCount, 1);
    // A task can be moved but not copied, hence the std::move.
    awaitTask(std::move(like));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM comment_likes WHERE comment_id = %1"_qs.arg(commentId)), u"1"_qs);

    // The comment is gone in the cloud: the unlike still works, a new like is refused.
    awaitTask(cubit.toggle(m_user.id, commentId));
    EXPECT_FALSE(cubit.state().stats[commentId].likedByMe);
    // The deletion follows the finished unlike and goes past the cubit, which still holds the
    // comment as not liked with a count of 0. The next toggle is therefore a like on a comment the
    // database no longer has.
    sql(u"DELETE FROM comments WHERE comment_id = %1"_qs.arg(commentId));
    QCoro::Task<> refused = cubit.toggle(m_user.id, commentId);
    EXPECT_TRUE(cubit.state().stats[commentId].likedByMe);
    awaitTask(std::move(refused));
    EXPECT_FALSE(cubit.state().stats[commentId].likedByMe) << "put back after the refusal";
    // The count must be restored together with the flag, or each refusal would leave one like too
    // many on the screen.
    EXPECT_EQ(cubit.state().stats[commentId].likeCount, 0);

    // Nothing happens for one's own comment or without a user.
    app::CommentLikesCubit own(&likes, [&] { return m_user.id; });
    awaitTask(own.toggle(m_user.id, commentId));
    // The cubit starts without stats, so an entry here would mean that toggle had made its
    // optimistic flip before checking the author.
    EXPECT_FALSE(own.state().stats.contains(commentId));
    app::CommentLikesCubit signedOut(&likes, [] { return QString(); });
    awaitTask(signedOut.toggle(m_user.id, commentId));
    EXPECT_FALSE(signedOut.state().stats.contains(commentId));
}

TEST_F(CommunityStateCloudTest, GardenLikesRegisteredTogetherLoadInOneBatch)
{
    const auto owner = client();
    const hortana::test::TestUser ownerUser = signedInUser(*owner, u"gardenowner2"_qs);
    const qint64 first = gardenOf(ownerUser.id, u"a"_qs);
    const qint64 second = gardenOf(ownerUser.id, u"b"_qs);
    const qint64 mine = gardenOf(m_user.id, u"mine"_qs);
    // Stored before the cubit exists, so the like on the second garden can reach the state just
    // through the batch load.
    sql(u"INSERT INTO garden_likes (user_id, garden_id) VALUES ('%1', %2)"_qs.arg(m_user.id).arg(second));

    CountingGardenLikes likes(*m_cloud);
    QStringList activities;
    app::GardenLikesCubit cubit({&likes, [&] { return m_user.id; },
                                 [&](const QString &name, const QString &ref) { activities << name + u":"_qs + ref; },
                                 {}});
    // Registering hands over a like count the caller already knows and queues the garden for
    // loading. The gardens are registered without returning to the event loop, which allows them
    // to share one request.
    cubit.registerGarden(first, 4);
    cubit.registerGarden(second, 1);
    cubit.registerGarden(mine, 0);
    cubit.registerGarden(first, 99); // already waiting
    // flushPending is not called here: the cubit has to send the waiting gardens by itself once
    // the event loop runs.
    ASSERT_TRUE(waitFor([&] { return cubit.state().stats.size() == 3; }));
    ASSERT_EQ(likes.batches.size(), 1);
    EXPECT_EQ(likes.batches.first().size(), 3);
    // The first garden has no like rows in the database, so the 4 can come just from the
    // registration, and the later 99 must not replace it. The load supplies whether the user likes
    // the garden.
    EXPECT_EQ(cubit.state().stats[first].likeCount, 4);
    EXPECT_FALSE(cubit.state().stats[first].likedByMe);
    EXPECT_TRUE(cubit.state().stats[second].likedByMe);
    EXPECT_TRUE(cubit.state().stats[mine].isOwnGarden);

    // A known garden is not loaded again.
    cubit.registerGarden(first, 7);
    // False means that nothing was waiting, so registering a loaded garden queued no second
    // request.
    EXPECT_FALSE(cubit.flushPending());

    // The result is the new liked state: true after a like, false after an unlike, and no value
    // when the toggle is not allowed.
    EXPECT_EQ(awaitTask(cubit.toggle(first)), std::optional<bool>(true));
    // 4 + 1: the 7 from the repeated registration was ignored as well.
    EXPECT_EQ(cubit.state().stats[first].likeCount, 5);
    EXPECT_EQ(activities, QStringList{u"garden_liked:"_qs + QString::number(first)});
    EXPECT_EQ(awaitTask(cubit.toggle(mine)), std::nullopt) << "one's own garden";
    EXPECT_EQ(awaitTask(cubit.toggle(second)), std::optional<bool>(false));
    // The user began with one like on the second garden, gained one on the first and lost the one
    // on the second. A stored like for the user's own garden would make it two.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_likes WHERE user_id = '%1'"_qs.arg(m_user.id)), u"1"_qs);
}

TEST_F(CommunityStateCloudTest, ReportsAreCheckedAndFiledOnce)
{
    infra::UserContentReportRemoteDataSource source(*m_cloud);
    infra::UserContentReportRepositorySupabaseImpl repository(source);
    // The deleter does nothing because the repository lives on the stack. The bloc is declared
    // later and so destroyed earlier, which keeps this pointer valid for as long as the bloc holds
    // it.
    auto shared = std::shared_ptr<domain::UserContentReportRepository>(&repository, [](auto *) {});
    app::ReportBloc bloc(shared);
    const auto other = client();
    const hortana::test::TestUser target = signedInUser(*other, u"reported2"_qs);

    auto report = [&](const QString &reason) {
        domain::UserContentReport r;
        r.userId = m_user.id;
        r.targetUserId = target.id;
        r.contentType = u"comment"_qs;
        // A new content id for each call, so no case can be mistaken for a duplicate of an earlier
        // report.
        r.contentId = QString::number(freshPlantId());
        r.reason = reason;
        r.createdAt = QDateTime::currentDateTimeUtc();
        return r;
    };
    // Returns a pair of empty strings when the state is not a failure, so an unexpected success
    // shows up as a readable mismatch and not as an exception from std::get.
    auto failureOf = [&]() -> std::pair<QString, QString> {
        const auto *failed = std::get_if<app::ReportFailureState>(&bloc.state());
        if (!failed)
            return {};
        return {failed->failure->className(), failed->message()};
    };

    struct Invalid
    {
        std::function<void(domain::UserContentReport &)> change;
        QString message;
    };
    // Each entry breaks one rule of an otherwise valid report, so the message shows which check
    // fired. The two long texts lie one character above their limits, 501 against 500 and 1001
    // against 1000.
    const std::vector<Invalid> invalid{
        {[](auto &r) { r.reason.clear(); }, u"Reason is required"_qs},
        {[&](auto &r) { r.targetUserId = m_user.id; }, u"Cannot report yourself"_qs},
        {[](auto &r) { r.reason = QString(501, u'x'); }, u"Reason cannot exceed 500 characters"_qs},
        {[](auto &r) { r.additionalDetails = QString(1001, u'x'); }, u"Additional details cannot exceed 1000 characters"_qs},
    };
    for (const Invalid &c : invalid) {
        domain::UserContentReport r = report(u"spam"_qs);
        c.change(r);
        bloc.add(app::AddReport{r});
        ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
        // The failure class is the same in all four cases, so the message is what proves that the
        // state belongs to this report and not to the one before.
        EXPECT_EQ(failureOf(), std::make_pair(u"ReportValidationFailure"_qs, c.message));
    }

    // Kept in a variable because the duplicate check needs the same content id twice; a second
    // call of report() would draw a new one.
    const domain::UserContentReport valid = report(u"spam"_qs);
    bloc.add(app::AddReport{valid});
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    ASSERT_TRUE(std::holds_alternative<app::ReportSuccess>(bloc.state()));
    EXPECT_EQ(std::get<app::ReportSuccess>(bloc.state()).message, u"Report submitted successfully"_qs);

    bloc.add(app::AddReport{valid});
    ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
    EXPECT_EQ(failureOf(),
              std::make_pair(u"ReportDuplicateFailure"_qs, u"You have already reported this content"_qs));
    // The count is taken after the second attempt, so it shows that the refused duplicate left no
    // extra row.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM usercontent_reports WHERE content_id = '%1'"_qs.arg(valid.contentId)),
              u"1"_qs);

    struct Case
    {
        qint64 id;
        QString status;
        QString message;
    };
    // Here too one rule is broken at a time: id 0 comes with an allowed status, while the empty
    // and the unknown status come with a positive id.
    const std::vector<Case> cases{
        {0, u"resolved"_qs, u"Report ID must be greater than 0"_qs},
        {5, u""_qs, u"Status cannot be empty"_qs},
        {5, u"closed"_qs, u"Invalid status. Must be one of: pending, reviewed, resolved, dismissed"_qs},
    };
    for (const Case &c : cases) {
        bloc.add(app::UpdateReportStatus{c.id, c.status});
        ASSERT_TRUE(waitFor([&] { return !bloc.isBusy(); }));
        EXPECT_EQ(failureOf(), std::make_pair(u"ReportValidationFailure"_qs, c.message)) << c.status.toStdString();
    }
}

TEST_F(CommunityStateCloudTest, BadgesCountWhatCameAfterTheSeenTimes)
{
    const std::shared_ptr<infra::SupabaseCloudService> supabase = client();
    const hortana::test::TestUser user = signedInUser(*supabase, u"badges2"_qs);
    // The callbacks below capture this pointer by value, so each holds a share of the client and
    // can run for as long as the cubit keeps it.
    const std::shared_ptr<infra::CloudService> cloud = supabase;
    app::BadgeCubit::Dependencies deps;
    deps.market = [cloud] { return hortana::app::badgeCount(cloud, u"market"_qs); };
    deps.comments = [cloud] { return hortana::app::badgeCount(cloud, u"comments"_qs); };
    deps.marketSeen = [cloud] { return hortana::app::markBadgeSeen(cloud, u"market_seen_at"_qs); };
    deps.commentsSeen = [cloud] { return hortana::app::markBadgeSeen(cloud, u"comments_seen_at"_qs); };
    app::BadgeCubit badges(std::move(deps));

    // No seen times yet: nothing counts, whatever the tables hold.
    sql(u"INSERT INTO market_entries (user_id, title) VALUES ('%1', 'old')"_qs.arg(m_user.id));
    awaitTask(badges.refresh());
    // The entry was written by another user and the badge user has no seen time. A missing time
    // has to mean zero, not everything since the beginning.
    EXPECT_EQ(badges.state(), app::BadgeState{});

    awaitTask(badges.markMarketSeen());
    awaitTask(badges.markCommentsSeen());
    EXPECT_FALSE(sqlValue(u"SELECT market_seen_at FROM users WHERE id = '%1'"_qs.arg(user.id)).isEmpty());
    EXPECT_FALSE(sqlValue(u"SELECT comments_seen_at FROM users WHERE id = '%1'"_qs.arg(user.id)).isEmpty());

    const qint64 plantId = freshPlantId();
    // Dated two seconds ahead so that the entry lies after the seen times just stored, even if
    // they were taken within the same moment.
    sql(u"INSERT INTO market_entries (user_id, title, created_at) VALUES ('%1', 'new', now() + interval '2 seconds')"_qs
            .arg(m_user.id));
    sql(u"INSERT INTO comments (content, user_id, object_type, object_id, plant_id, created_at) "
        "VALUES ('later', '%1', 'plant', %2, %2, now() + interval '2 seconds')"_qs.arg(m_user.id).arg(plantId));
    awaitTask(badges.refresh());
    // The table holds two entries from this test, but 'old' was inserted before the seen time was
    // set, so one is left to count.
    EXPECT_EQ(badges.state().market, 1);
    EXPECT_EQ(badges.state().comments, 1);

    awaitTask(badges.markMarketSeen());
    // No refresh is called between marking and reading. The comments badge keeps its 1, as the two
    // seen times are separate.
    EXPECT_EQ(badges.state().market, 0) << "cleared at once";
    EXPECT_EQ(badges.state().comments, 1);
    // Removes both 'old' and 'new'. The badges count entries whoever wrote them, so rows dated
    // ahead would otherwise show up in later counts on the same cloud.
    sql(u"DELETE FROM market_entries WHERE user_id = '%1'"_qs.arg(m_user.id));
    sql(u"DELETE FROM comments WHERE plant_id = %1"_qs.arg(plantId));
}
