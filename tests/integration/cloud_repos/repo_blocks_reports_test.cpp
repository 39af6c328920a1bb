// Blocks and content reports against the local cloud: a second block is
// refused with the already-blocked message, a report is filed once per piece of
// content, only in the reporter's own name, and raises the counter on the server.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/cloud_repos/repo_concurrency_fixture.h"

#include "domain/core/db_failure.h"
#include "domain/core/report_failure.h"
#include "infrastructure/repositories/report/user_content_report_repository_supabase_impl.h"
#include "infrastructure/repositories/user_block/user_block_repository_impl.h"

#include <QDateTime>

using hortana::domain::UserContentReport;
using hortana::infrastructure::BlockUserResult;
using hortana::infrastructure::CloudAuthError;
using hortana::infrastructure::UserBlockRepositoryImpl;
using hortana::infrastructure::UserBlockSupabaseDataSource;
using hortana::infrastructure::UserContentReportRemoteDataSource;
using hortana::infrastructure::UserContentReportRepositorySupabaseImpl;
using hortana::test::awaitTask;

// Works on two levels: the data source answers with a BlockUserResult or throws, and the
// repository over it turns the outcome into a result value. Direct SQL then confirms what the
// table really holds.
class RepoBlockTest : public hortana::test::CloudClientTest
{
};

TEST_F(RepoBlockTest, BlockOnceListAndLift)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"blk-i"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"blk-e"_qs);
    const auto bob = client();
    const hortana::test::TestUser bobUser = signedInUser(*bob, u"blk-b"_qs);
    UserBlockSupabaseDataSource idaBlocks(*ida);
    UserBlockRepositoryImpl idaRepo(idaBlocks);

    // The starting point: a new account has an empty list, which is a success and not a failure.
    EXPECT_EQ(awaitTask(idaRepo.getBlockedUserIds()).value(), QStringList());
    const BlockUserResult first = awaitTask(idaBlocks.blockUser(eveUser.id, true, false));
    EXPECT_TRUE(first.success);
    EXPECT_FALSE(first.message.has_value());
    // The flags are swapped against the first call. The table check further down still expects
    // true/false, so it also proves that the refused call did not overwrite the existing row.
    const BlockUserResult second = awaitTask(idaBlocks.blockUser(eveUser.id, false, true));
    EXPECT_FALSE(second.success);
    EXPECT_EQ(second.message, UserBlockSupabaseDataSource::AlreadyBlockedMessage);

    // Another account's block of the same user is a row of its own.
    UserBlockSupabaseDataSource bobBlocks(*bob);
    EXPECT_TRUE(awaitTask(bobBlocks.blockUser(eveUser.id, false, false)).success);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_blocks WHERE blocked_id = '%1'"_qs.arg(eveUser.id)), u"2"_qs);
    // Selected by blocker, because Bob's row for the same blocked user has both flags false.
    EXPECT_EQ(sqlValue(u"SELECT is_reported::text || '/' || is_spam::text FROM user_blocks WHERE blocker_id = '%1'"_qs.arg(
                  idaUser.id)),
              u"true/false"_qs);

    EXPECT_EQ(awaitTask(idaRepo.getBlockedUserIds()).value(), QStringList{eveUser.id});
    ASSERT_TRUE(awaitTask(idaRepo.unblockUser(eveUser.id)).has_value());
    ASSERT_TRUE(awaitTask(idaRepo.unblockUser(eveUser.id)).has_value()); // not blocked: still fine
    EXPECT_EQ(awaitTask(idaRepo.getBlockedUserIds()).value(), QStringList());
    // Bob's block stays: Ida's unblock lifts only her own.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_blocks WHERE blocked_id = '%1'"_qs.arg(eveUser.id)), u"1"_qs);

    // Through the repository: a block is a value; the second is refused with the cloud's message.
    ASSERT_TRUE(awaitTask(idaRepo.blockUser(eveUser.id, false, false)).has_value());
    // The block was lifted above, so the first call through the repository is a fresh one and only
    // this repeat is refused.
    const hortana::domain::UnitResult again = awaitTask(idaRepo.blockUser(eveUser.id, false, false));
    ASSERT_FALSE(again.has_value());
    const auto *refusal = dynamic_cast<const hortana::domain::UnexpectedWithMessageFailure *>(again.error().get());
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->message(), UserBlockSupabaseDataSource::AlreadyBlockedMessage);
    // Still one entry: the refused repeat added no second row for Eve.
    EXPECT_EQ(awaitTask(idaRepo.getBlockedUserIds()).value(), QStringList{eveUser.id});
    (void)bobUser;
}

TEST_F(RepoBlockTest, BlocksNeedASessionAndCannotBeMadeInAnothersName)
{
    const auto anon = client();
    UserBlockSupabaseDataSource anonBlocks(*anon);
    // Without a session the data source throws instead of returning an unsuccessful result, so
    // code that calls it directly has to handle both ways of failing.
    EXPECT_THROW((void)awaitTask(anonBlocks.blockUser(u"someone"_qs, false, false)), CloudAuthError);
    EXPECT_THROW((void)awaitTask(anonBlocks.getBlockedUserIds()), CloudAuthError);

    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"blk-n"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"blk-m"_qs);
    // Written as a raw query because blockUser() has no parameter for the blocker; naming someone
    // else is only possible this way, and the cloud itself has to refuse it.
    EXPECT_THROW((void)awaitTask(eve->execute(CloudQuery::from(u"user_blocks"_qs)
                                                  .insert(Json{{"blocker_id", idaUser.id.toStdString()},
                                                               {"blocked_id", eveUser.id.toStdString()}}))),
                 hortana::infrastructure::CloudServiceError);
    // The exception alone does not show that nothing was stored, so the table is asked as well.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_blocks WHERE blocker_id = '%1'"_qs.arg(idaUser.id)), u"0"_qs);
}

// Reports go through a repository over a remote data source, while the counter is read by SQL. The
// counter belongs to the reported user, and the tests check it after accepted and refused reports
// alike.
class RepoReportTest : public hortana::test::CloudClientTest
{
protected:
    // The content type is fixed, so a lookup for such a report must ask for "comment". Id and
    // status are left as constructed; the stored row later shows an id and the status "pending".
    static UserContentReport reportOf(const QString &reporter, const QString &target, const QString &contentId)
    {
        UserContentReport report;
        report.userId = reporter;
        report.targetUserId = target;
        report.contentType = u"comment"_qs;
        report.contentId = contentId;
        report.reason = u"violates community guidelines"_qs;
        report.createdAt = QDateTime::currentDateTimeUtc();
        return report;
    }
    // Gives the number as text, so it is compared with "5" and not with 5.
    static QString reportCount(const QString &userId)
    {
        return sqlValue(u"SELECT report_count FROM users WHERE id = '%1'"_qs.arg(userId));
    }
};

TEST_F(RepoReportTest, FiledOnceRaisesTheCounterByOne)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"rep-i"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"rep-e"_qs);
    // Starting from 4 tells raising the counter from setting it: a server that merely wrote 1
    // would fail the check for 5.
    sql(u"UPDATE users SET report_count = 4 WHERE id = '%1'"_qs.arg(eveUser.id));
    UserContentReportRemoteDataSource source(*ida);
    UserContentReportRepositorySupabaseImpl reports(source);

    EXPECT_FALSE(awaitTask(reports.hasUserReportedContent(idaUser.id, u"comment"_qs, u"c-1"_qs)).value());
    ASSERT_TRUE(awaitTask(reports.addReport(reportOf(idaUser.id, eveUser.id, u"c-1"_qs))).has_value());
    EXPECT_EQ(reportCount(eveUser.id), u"5"_qs);
    EXPECT_TRUE(awaitTask(reports.hasUserReportedContent(idaUser.id, u"comment"_qs, u"c-1"_qs)).value());

    // The same reporter, type and content as before, which together make the duplicate; the
    // counter must stay at 5.
    const auto again = awaitTask(reports.addReport(reportOf(idaUser.id, eveUser.id, u"c-1"_qs)));
    ASSERT_FALSE(again.has_value());
    const auto *duplicate = hortana::domain::failureAs<hortana::domain::ReportDuplicateFailure>(again.error());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(duplicate->message(), u"Report already exists"_qs);
    EXPECT_EQ(reportCount(eveUser.id), u"5"_qs);

    // In another user's name, or of oneself: refused, nothing counted.
    const auto forged = awaitTask(reports.addReport(reportOf(eveUser.id, idaUser.id, u"c-2"_qs)));
    // The session is Ida's but the report names Eve as its author. This is a database failure,
    // kept apart from the duplicate failure above.
    ASSERT_FALSE(forged.has_value());
    EXPECT_TRUE(hortana::domain::isFailure<hortana::domain::ReportDatabaseFailure>(forged.error()));
    EXPECT_FALSE(awaitTask(reports.addReport(reportOf(idaUser.id, idaUser.id, u"c-3"_qs))).has_value());
    // Both refused reports were aimed at Ida, so this one counter covers the two of them.
    EXPECT_EQ(reportCount(idaUser.id), u"0"_qs);

    // Not an admin: the report list shows only one's own and the status stays.
    const auto listed = awaitTask(reports.getAllReports(50));
    ASSERT_TRUE(listed.has_value());
    // Only "c-1" was accepted; a stored "c-3" would also be Ida's own and make this two.
    ASSERT_EQ(listed->size(), 1);
    EXPECT_EQ(listed->front().contentId, u"c-1"_qs);
    EXPECT_EQ(listed->front().status, u"pending"_qs);
    ASSERT_TRUE(listed->front().id.has_value());
    // The call reports success although the status does not change, so a success here is no proof
    // of a changed row. That is why the status is read from the table next.
    ASSERT_TRUE(awaitTask(reports.updateReportStatus(*listed->front().id, u"resolved"_qs)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT report_status FROM usercontent_reports WHERE id = %1"_qs.arg(*listed->front().id)),
              u"pending"_qs);
}

TEST_F(RepoReportTest, TwoReportersAtOnceCountTwice)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"rac-i"_qs);
    const auto bob = client();
    const hortana::test::TestUser bobUser = signedInUser(*bob, u"rac-b"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"rac-e"_qs);
    UserContentReportRemoteDataSource idaSource(*ida);
    UserContentReportRemoteDataSource bobSource(*bob);
    UserContentReportRepositorySupabaseImpl idaReports(idaSource);
    UserContentReportRepositorySupabaseImpl bobReports(bobSource);

    // Both requests are under way before either is awaited. If the counter were read and written
    // back in separate steps, both could read 0 and write 1, and one report would be lost.
    const auto [first, second] = hortana::test::awaitTogether(
        idaReports.addReport(reportOf(idaUser.id, eveUser.id, u"m-1"_qs)),
        bobReports.addReport(reportOf(bobUser.id, eveUser.id, u"m-1"_qs)));
    EXPECT_TRUE(first.has_value());
    // Both report the same content "m-1" and both succeed: the once-only rule applies per
    // reporter, not per piece of content.
    EXPECT_TRUE(second.has_value());
    EXPECT_EQ(reportCount(eveUser.id), u"2"_qs);
}
