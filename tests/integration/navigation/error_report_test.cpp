// Error reports and app ratings against the local cloud: the report reaches
// the support account in its own conversation, signed in or not, and the
// relaxed message rules admit exactly that shape.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/navigation/app_feedback_sender.h"
#include "app/navigation/error_report_sender.h"

using hortana::app::AppFeedbackSender;
using hortana::app::ErrorReportSender;
using hortana::infrastructure::CloudServiceError;
using hortana::test::awaitTask;

namespace {

// Each test names its own support and reporter accounts in the installation's
// settings, which the whole cloud has one of.
class NavErrorReportTest : public hortana::test::OwnCloudTest
{
protected:
    // Both accounts must exist before their ids can go into the settings. The reporter's client is
    // dropped at the end of this method because the tests need only the account's id, while the
    // support client is kept for reading.
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        supportClient = client();
        support = signedInUser(*supportClient, u"support"_qs);
        auto reporterClient = client();
        reporter = signedInUser(*reporterClient, u"anon-reporter"_qs);
        // The keys may already be there from an earlier test, so the insert turns into an update
        // on conflict and the newest accounts win.
        sql(u"INSERT INTO public.installation_settings (key, value) VALUES ('support_user_id', '%1'), "
            u"('anonymous_reporter_id', '%2') ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value"_qs
                .arg(support.id, reporter.id));
    }
    // The support account's messages from `sender`.
    Json reportsFrom(const QString &sender)
    {
        // Reads with the support account's own session instead of SQL, so a found row also shows
        // that support is allowed to see it.
        return awaitTask(supportClient->list(CloudQuery::from(u"messages"_qs)
                                                 .select(u"sender_id, receiver_id, conversation_id, content"_qs)
                                                 .eq(u"sender_id"_qs, sender)));
    }
    // Builds a bare row without ErrorReportSender, which lets a test offer the cloud shapes that
    // differ from what the sender writes.
    static Json message(const QString &sender, const QString &receiver, const QString &conversation,
                        const QString &content)
    {
        return Json{{"sender_id", sender.toStdString()},
                    {"receiver_id", receiver.toStdString()},
                    {"conversation_id", conversation.toStdString()},
                    {"content", content.toStdString()}};
    }

    // Stays signed in as support for the whole test; reportsFrom() and the admin read of the
    // ratings depend on it.
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> supportClient;
    hortana::test::TestUser support;
    hortana::test::TestUser reporter;
};

} // namespace

TEST_F(NavErrorReportTest, ASignedInUsersReportReachesTheSupportAccount)
{
    // The sender takes a shared pointer, so the client is held as one from the start.
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"reports-user"_qs);
    const ErrorReportSender sender(cloud, support.id, reporter.id);

    // std::nullopt means the report was sent; a value carries the failure.
    EXPECT_EQ(awaitTask(sender.send(u"GardenFailure: disk full"_qs)), std::nullopt);

    const Json rows = reportsFrom(user.id);
    // An ASSERT, because the lines below index rows[0] and must not run on an empty answer.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["receiver_id"], support.id.toStdString());
    // The conversation id is the sender's id, an underscore and the support id, in that order. The
    // refused rows further down keep the same pattern.
    EXPECT_EQ(rows[0]["conversation_id"], (user.id + u'_' + support.id).toStdString());
    const QString content = QString::fromStdString(rows[0]["content"].get<std::string>());
    // The time differs on each run, so the text is checked from both ends: the fixed header up to
    // "Time: " here, and the report body with its closing line break next.
    EXPECT_TRUE(content.startsWith(u"ERROR REPORT\n\nUser: "_qs + user.id + u"\nTime: "_qs)) << content.toStdString();
    EXPECT_TRUE(content.endsWith(u"\n\nGardenFailure: disk full\n"_qs)) << content.toStdString();
}

TEST_F(NavErrorReportTest, ASignedOutReportIsSentAsTheAnonymousReporter)
{
    // This client never signs in, so the sender has no user of its own and must fall back to the
    // reporter id it was given.
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> anon = client();
    const ErrorReportSender sender(anon, support.id, reporter.id);
    EXPECT_EQ(awaitTask(sender.send(u"Startup failed"_qs)), std::nullopt);
    const Json rows = reportsFrom(reporter.id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["conversation_id"], (reporter.id + u'_' + support.id).toStdString());

    // Without a support account nothing is sent and the failure is told.
    const ErrorReportSender unconfigured(anon, QString(), reporter.id);
    // Only the presence of a failure is checked, not its wording.
    EXPECT_TRUE(awaitTask(unconfigured.send(u"x"_qs)).has_value());
}

TEST_F(NavErrorReportTest, OnlyTheExactReportShapeIsAdmitted)
{
    auto eveClient = client();
    const hortana::test::TestUser eve = signedInUser(*eveClient, u"eve-r"_qs);
    auto anon = client();
    // Each row that uses the header completes it with an id and "\nTime: t\n\nx\n", which gives
    // the same frame the real sender produces.
    const QString header = u"ERROR REPORT\n\nUser: "_qs;
    struct Case
    {
        const char *what;
        hortana::infrastructure::SupabaseCloudService *cloud;
        Json row;
    };
    // Each row breaks one thing and keeps the rest well formed, including a conversation id that
    // matches its sender and receiver. The last row, for example, is a proper anonymous report
    // whose only fault is that a signed-in user sends it. A rule that is loosened by mistake thus
    // shows up under its own label.
    const Case refused[] = {
        {"anonymous, not as the reporter", anon.get(),
         message(eve.id, support.id, eve.id + u'_' + support.id, header + eve.id + u"\nTime: t\n\nx\n"_qs)},
        {"anonymous, not an error report", anon.get(),
         message(reporter.id, support.id, reporter.id + u'_' + support.id, u"Hello support"_qs)},
        {"anonymous, to another user", anon.get(),
         message(reporter.id, eve.id, reporter.id + u'_' + eve.id, header + reporter.id + u"\nTime: t\n\nx\n"_qs)},
        {"plain conversation to a user who is not support", eveClient.get(),
         message(eve.id, reporter.id, eve.id + u'_' + reporter.id, header + eve.id + u"\nTime: t\n\nx\n"_qs)},
        {"report naming another sender", eveClient.get(),
         message(eve.id, support.id, eve.id + u'_' + support.id, header + reporter.id + u"\nTime: t\n\nx\n"_qs)},
        {"signed in, as someone else", eveClient.get(),
         message(reporter.id, support.id, reporter.id + u'_' + support.id, header + reporter.id + u"\nTime: t\n\nx\n"_qs)},
    };
    for (const Case &c : refused) {
        EXPECT_THROW((void)awaitTask(c.cloud->execute(CloudQuery::from(u"messages"_qs).insert(c.row))), CloudServiceError)
            << c.what;
    }
    // Confirms that no refused row was stored despite the error. Rows to support or to eve are
    // caught by their receiver; the one from eve to the reporter is caught only by the sender
    // condition, which reuses %2.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM messages WHERE receiver_id IN ('%1', '%2') OR sender_id = '%2'"_qs
                           .arg(support.id, eve.id)),
              u"0");
}

TEST_F(NavErrorReportTest, AppRatingsAreStoredByAnyoneAndReadByAdminsOnly)
{
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"rater"_qs);
    // The padded comment is there to be trimmed: the query below expects "lovely" without the
    // spaces.
    EXPECT_EQ(awaitTask(AppFeedbackSender(cloud).send(5, u"  lovely  "_qs)), std::nullopt);
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> anon = client();
    // A comment of spaces only must be stored as NULL, not as an empty string; the count below
    // looks for exactly that.
    EXPECT_EQ(awaitTask(AppFeedbackSender(anon).send(2, u"   "_qs)), std::nullopt);

    // In SQL, joining with NULL gives NULL, so the full text "5/lovely/other" also proves that
    // none of the three columns is missing.
    EXPECT_EQ(sqlValue(u"SELECT stars || '/' || comment || '/' || platform FROM app_feedback WHERE user_id = '%1'"_qs
                           .arg(user.id)),
              u"5/lovely/other");
    // An anonymous rating has no user to filter by and other runs may have left similar rows, so
    // the check asks for at least one.
    EXPECT_GE(sqlValue(u"SELECT count(*) FROM app_feedback WHERE user_id IS NULL AND comment IS NULL AND stars = 2"_qs)
                  .toInt(),
              1);
    // Nobody but an admin reads them; nobody rates in another's name.
    EXPECT_EQ(awaitTask(cloud->list(CloudQuery::from(u"app_feedback"_qs))), Json::array());
    // Everything but the user id is acceptable here, which leaves the borrowed name as the reason
    // for the refusal.
    Json forged = AppFeedbackSender::row(support.id, 1, u"bad"_qs);
    EXPECT_THROW((void)awaitTask(cloud->execute(CloudQuery::from(u"app_feedback"_qs).insert(forged))), CloudServiceError);
    // The reverse case: the user's own id, but six stars, so the rating itself must be refused.
    EXPECT_THROW((void)awaitTask(cloud->execute(CloudQuery::from(u"app_feedback"_qs).insert(AppFeedbackSender::row(
                     user.id, 6, QString())))),
                 CloudServiceError);
    // Done only after the ordinary user's read came back empty. The support client keeps its
    // session, so the new role has to take effect without another sign-in.
    sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(support.id));
    // This test alone stored two ratings, the five stars and the two stars; others may be in the
    // table as well.
    EXPECT_GE(awaitTask(supportClient->list(CloudQuery::from(u"app_feedback"_qs))).size(), 2u);
}
