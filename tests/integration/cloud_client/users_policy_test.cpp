// The users table as the client meets it: a user reads and edits their own
// row, never another's, and never their own role or balance.
#include "integration/cloud_client/cloud_client_fixture.h"

using hortana::infrastructure::CloudServiceError;
using hortana::test::awaitTask;

class ClientUsersPolicyTest : public hortana::test::CloudClientTest
{
};

TEST_F(ClientUsersPolicyTest, OwnRowOnlyAndNoServerColumns)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"ida-u"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"eve-u"_qs);
    const auto users = [] { return CloudQuery::from(u"users"_qs); };

    // Own row: readable and its profile columns writable.
    const Json own = awaitTask(ida->single(users().eq(u"id"_qs, idaUser.id)));
    EXPECT_EQ(own["email"], idaUser.email.toStdString());
    EXPECT_FALSE(own["referral_code"].get<std::string>().empty());
    EXPECT_EQ(awaitTask(ida->single(users().update(Json{{"nickname", "Ida"}}).eq(u"id"_qs, idaUser.id).select(u"nickname"_qs))),
              (Json{{"nickname", "Ida"}}));

    // Another user's row: not readable (its e-mail never shows), not writable.
    const Json seen = awaitTask(eve->list(users().select(u"id, email"_qs).eq(u"id"_qs, idaUser.id)));
    for (const Json &row : seen)
        EXPECT_NE(row.value("email", Json()), idaUser.email.toStdString());
    EXPECT_EQ(awaitTask(eve->list(users().update(Json{{"nickname", "Hacked"}}).eq(u"id"_qs, idaUser.id).select())),
              Json::array());
    EXPECT_EQ(sqlValue(u"SELECT nickname FROM users WHERE id = '%1'"_qs.arg(idaUser.id)), u"Ida");

    // Role and balance change only through the server, even on one's own row.
    const struct
    {
        const char *column;
        Json value;
    } guarded[] = {{"role", "admin"}, {"mossbits", 1000000}, {"report_count", 0 - 1}, {"referred_by", "X"}};
    for (const auto &g : guarded) {
        EXPECT_THROW((void)awaitTask(eve->execute(users().update(Json{{g.column, g.value}}).eq(u"id"_qs, eveUser.id))),
                     CloudServiceError)
            << g.column;
    }
    EXPECT_EQ(sqlValue(u"SELECT role || '/' || mossbits FROM users WHERE id = '%1'"_qs.arg(eveUser.id)), u"free/0");

    // Anonymous: no user's row at all.
    const auto anon = client();
    EXPECT_EQ(awaitTask(anon->list(users().select(u"id, email"_qs).in(u"id"_qs, {idaUser.id, eveUser.id}))),
              Json::array());
}
