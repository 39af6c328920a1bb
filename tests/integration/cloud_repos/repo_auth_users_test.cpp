// The authentication and user repositories against the local cloud: the
// nickname and e-mail checks match literally and report a failed check, account
// deletion counts only 200, and a profile write never touches server columns.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "domain/core/db_failure.h"
#include "infrastructure/repositories/auth/auth_repository_supabase_impl.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"

using hortana::domain::CustomUser;
using hortana::domain::Result;
using hortana::infrastructure::AuthRepositorySupabaseImpl;
using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::SupabaseCloudService;
using hortana::infrastructure::UserRepositorySupabaseImpl;
using hortana::test::awaitTask;

// Each test wraps a cloud client in an AuthRepositorySupabaseImpl. The repository follows the
// client's session, so signing the client in or out changes what an already built repository
// answers.
class RepoAuthTest : public hortana::test::CloudClientTest
{
};

TEST_F(RepoAuthTest, NicknameAndEmailChecksMatchPatternCharactersLiterally)
{
    const auto owner = client();
    const hortana::test::TestUser user = signedInUser(*owner, u"lit"_qs);
    const QString tag = user.id.left(8);
    // The name holds `_` and `%`, the wildcards of SQL LIKE, and `*`, which PostgREST accepts in
    // place of `%`. The piece of the user's id keeps rows of other tests from matching.
    const QString nickname = u"a_b%c*"_qs + tag;
    // The two-argument arg() fills both places in one pass, so a percent sign inside the nickname
    // is not taken for another placeholder. Chained arg() calls would scan the inserted text
    // again.
    sql(u"UPDATE users SET nickname = '%1' WHERE id = '%2'"_qs.arg(nickname, user.id));

    // The checks run before sign-up, that is anonymously.
    const auto anon = client();
    AuthRepositorySupabaseImpl auth(*anon);
    // The upper-case entry shows that case is ignored. Each X then stands where one wildcard was:
    // aXb%c* would count as taken if `_` matched any character, a_bXc* if `%` did, a_b%cX if `*`
    // did. The last two put a wildcard in place of the beginning or the end of the stored name.
    const struct
    {
        QString nickname;
        bool taken;
    } nicknames[] = {{nickname, true},
                     {nickname.toUpper(), true},
                     {u"aXb%c*"_qs + tag, false},
                     {u"a_bXc*"_qs + tag, false},
                     {u"a_b%cX"_qs + tag, false},
                     {u"%"_qs + tag, false},
                     {u"a_b%c*%"_qs, false}};
    for (const auto &c : nicknames) {
        const Result<bool> taken = awaitTask(auth.checkNicknameExists(c.nickname));
        // Checked apart from the answer, so that a failed request is not mistaken for a name that
        // is free.
        ASSERT_TRUE(taken.has_value()) << c.nickname.toStdString();
        EXPECT_EQ(*taken, c.taken) << c.nickname.toStdString();
    }

    const QString stored = u"p%q_r*"_qs + tag + u"@example.org"_qs;
    sql(u"UPDATE users SET email = '%1' WHERE id = '%2'"_qs.arg(stored, user.id));
    // Same scheme as for the nicknames. The last two entries would match a whole domain or every
    // address if they were used as patterns.
    const struct
    {
        QString email;
        bool taken;
    } emails[] = {{stored, true},
                  {stored.toUpper(), true},
                  {u"pXq_r*"_qs + tag + u"@example.org"_qs, false},
                  {u"p%qXr*"_qs + tag + u"@example.org"_qs, false},
                  {u"p%q_rX"_qs + tag + u"@example.org"_qs, false},
                  {u"%@example.org"_qs, false},
                  {u"*"_qs, false}};
    for (const auto &c : emails) {
        const Result<bool> taken = awaitTask(auth.checkEmailExists(c.email));
        ASSERT_TRUE(taken.has_value()) << c.email.toStdString();
        EXPECT_EQ(*taken, c.taken) << c.email.toStdString();
    }
}

TEST_F(RepoAuthTest, ChecksThatCannotReachTheCloudFailInsteadOfAnsweringFree)
{
    // A port nothing listens on.
    SupabaseCloudService offline(CloudConfig{QUrl(u"http://127.0.0.1:9"_qs), env().anonKey, 2000},
                                 std::make_unique<MemorySessionStore>());
    awaitTask(offline.initialize());
    AuthRepositorySupabaseImpl auth(offline);
    // An error is required here, not the value false: false means "not taken", and a sign-up would
    // go ahead with a name nobody has checked.
    EXPECT_FALSE(awaitTask(auth.checkNicknameExists(u"anyone"_qs)).has_value());
    EXPECT_FALSE(awaitTask(auth.checkEmailExists(u"anyone@example.org"_qs)).has_value());
    EXPECT_TRUE(hortana::domain::isFailure<hortana::domain::auth::ServerFailure>(
        awaitTask(auth.sendPasswordResetEmail(u"anyone@example.org"_qs)).error()));
}

TEST_F(RepoAuthTest, AccountDeletionNeedsStatus200AndSignOutClearsTheUser)
{
    // The reset mail links back into the app.
    const auto cloud = client();
    AuthRepositorySupabaseImpl auth(*cloud);
    // The client that signs this user in is a temporary and `cloud` stays signed out. Only the
    // account's address is needed, and the deletion refused below depends on `cloud` having no
    // session.
    const hortana::test::TestUser other = signedInUser(*client(), u"rst"_qs);
    ASSERT_TRUE(awaitTask(auth.sendPasswordResetEmail(other.email)).has_value());
    const std::optional<QString> mail = latestMail(other.email, u"recovery"_qs);
    ASSERT_TRUE(mail.has_value());
    // Only the beginning is compared, since the link may carry more after the redirect address.
    EXPECT_TRUE(mailHeader(*mail, u"X-Hortana-Link"_qs).startsWith(AuthRepositorySupabaseImpl::ResetPasswordRedirect));

    // Signed out, the cloud refuses the deletion: a server failure.
    const auto signedOut = awaitTask(auth.deleteUserAccount());
    ASSERT_FALSE(signedOut.has_value());
    EXPECT_TRUE(hortana::domain::isFailure<hortana::domain::auth::AuthServerFailure>(signedOut.error()));

    // Signed in, the deletion function answers 200.
    (void)signedInUser(*cloud, u"del"_qs);
    // `auth` was built before this sign-in and still sees the user, so it asks the client each
    // time instead of keeping the state from its construction.
    ASSERT_TRUE(auth.getSignedInUser().has_value());
    EXPECT_TRUE(awaitTask(auth.deleteUserAccount()).has_value());

    // Signing out comes after the deletion, so it also has to work for an account that no longer
    // exists on the server.
    awaitTask(auth.signOut());
    EXPECT_FALSE(auth.getSignedInUser().has_value());
}

class RepoUserTest : public hortana::test::CloudClientTest
{
};

TEST_F(RepoUserTest, ProfileWriteLeavesServerColumnsAndEmptyTextsAlone)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"prof"_qs);
    // Set by SQL because the test needs known values in columns the client may not write; 40 and 2
    // differ from the 1000000 and 0 tried below.
    sql(u"UPDATE users SET first_name = 'Ada', mossbits = 40, report_count = 2 WHERE id = '%1'"_qs.arg(user.id));
    UserRepositorySupabaseImpl users(*cloud);

    std::optional<CustomUser> read = awaitTask(users.getUserInformation(user.id));
    ASSERT_TRUE(read.has_value());
    // Makes sure the read delivers the real balance, so the edited copy differs from the row only
    // where the test changes it.
    EXPECT_EQ(read->mossbits, 40);
    CustomUser edited = *read;
    edited.firstName = QString();          // empty: keeps "Ada"
    edited.lastName = std::nullopt;         // null: written as null
    edited.nickname = u"Gardener"_qs;
    edited.role = u"admin"_qs;              // never sent
    edited.mossbits = 1000000;
    edited.reportCount = 0;
    edited.referredBy = u"SOMEONE"_qs;
    const Result<CustomUser> stored = awaitTask(users.updateUserInformation(edited));
    ASSERT_TRUE(stored.has_value()) << stored.error()->toString().toStdString();
    EXPECT_EQ(stored->nickname, u"Gardener"_qs);
    // The edited object held an empty first name, so "Ada" shows that the result comes from the
    // stored row and is not the input handed back.
    EXPECT_EQ(stored->firstName, u"Ada"_qs);
    EXPECT_EQ(stored->role, u"free"_qs);
    // Read past the repository, straight from the table. concat_ws skips nulls, so without
    // coalesce an unset referred_by would vanish and the text would end at free/40/2 instead of
    // free/40/2/-.
    EXPECT_EQ(sqlValue(u"SELECT concat_ws('/', role, mossbits, report_count, coalesce(referred_by, '-')) FROM users "
                       "WHERE id = '%1'"_qs.arg(user.id)),
              u"free/40/2/-"_qs);
}

TEST_F(RepoUserTest, AnotherUsersRowCannotBeReadOrWritten)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"idu"_qs);
    const auto eve = client();
    (void)signedInUser(*eve, u"evu"_qs);
    UserRepositorySupabaseImpl eveUsers(*eve);

    // Another user reads as the public columns only: the name, never the e-mail or the balance.
    const QString nickname = u"Ida-"_qs + idaUser.id.left(8);
    sql(u"UPDATE users SET nickname = '%1', mossbits = 77 WHERE id = '%2'"_qs.arg(nickname, idaUser.id));
    const auto seen = awaitTask(eveUsers.getUserInformation(idaUser.id));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->nickname.value_or(QString()), nickname);
    EXPECT_FALSE(seen->email.has_value());
    // The balance is a plain number with no empty state to test for, so the check is only that the
    // 77 set above does not come through.
    EXPECT_NE(seen->mossbits, 77);
    const auto partial = awaitTask(eveUsers.updateUserPartial(idaUser.id, hortana::domain::Json{{"onboarding_done", true}}));
    // The policies leave the update without a matching row. The repository has to turn that into a
    // failure, or a write that changed nothing would look like a success.
    ASSERT_FALSE(partial.has_value());
    const auto *failure = hortana::domain::failureAs<hortana::domain::UnexpectedWithMessageFailure>(partial.error());
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->message().startsWith(u"Fehler beim partiellen Update: "_qs));
    EXPECT_TRUE(failure->message().contains(u"Update failed: no matching row or access denied"_qs));
    EXPECT_EQ(sqlValue(u"SELECT onboarding_done::text FROM users WHERE id = '%1'"_qs.arg(idaUser.id)), u"false"_qs);

    // An empty id gets a message of its own, different from the "no matching row" text above, so a
    // caller's missing id can be told from a refused write.
    const auto empty = awaitTask(eveUsers.updateSupabaseUserInformation(hortana::domain::Json{{"bio", "x"}}, QString()));
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(hortana::domain::failureAs<hortana::domain::UnexpectedWithMessageFailure>(empty.error())->message(),
              u"updateSupabaseUserInformation called with empty userId"_qs);
    // A well-formed id that belongs to nobody, so the query itself is valid and the answer is "not
    // found" rather than a database error about the id.
    const auto missing = awaitTask(eveUsers.getCustomUserById(u"00000000-0000-4000-8000-000000000000"_qs));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(hortana::domain::failureAs<hortana::domain::NotFoundFailure>(missing.error())->message(),
              u"User not found"_qs);
}
