// Edge functions through the cloud client: account deletion takes the user,
// their rows and their objects; calls without a user or to unknown names fail
// with the status and the decoded answer.
#include "infrastructure/cloud/cloud_function_error.h"
#include "integration/cloud_client/cloud_client_fixture.h"

using hortana::infrastructure::CloudAuthError;
using hortana::infrastructure::CloudFunctionError;
using hortana::test::awaitTask;

class FunctionsCallTest : public hortana::test::CloudClientTest
{
protected:
    // The status and details of a failed call; status 0 when it succeeded.
    static std::pair<int, Json> failure(const QString &name, const Json &body,
                                        hortana::infrastructure::SupabaseCloudService &cloud)
    {
        try {
            (void)awaitTask(cloud.invokeFunction(name, body));
            return {0, Json()};
        } catch (const CloudFunctionError &e) {
            return {e.status(), e.details()};
        }
    }
};

TEST_F(FunctionsCallTest, DeleteUserAccountRemovesUserRowsAndObjects)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"ida-d"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"eve-d"_qs);
    (void)awaitTask(ida->uploadBinary(u"note-photo"_qs, user.id + u"/n1/a.jpg"_qs, "ida's photo"));
    (void)awaitTask(eve->uploadBinary(u"note-photo"_qs, eveUser.id + u"/n1/a.jpg"_qs, "eve's photo"));

    const auto answer = awaitTask(ida->invokeFunction(u"delete_user_account"_qs));
    EXPECT_EQ(answer.status, 200);

    EXPECT_THROW((void)awaitTask(client()->auth().signInWithPassword(user.email, user.password)), CloudAuthError);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM auth.users WHERE id = '%1'"_qs.arg(user.id)), u"0");
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.users WHERE id = '%1'"_qs.arg(user.id)), u"0");
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE name LIKE '%1/%%'"_qs.arg(user.id)), u"0");
    // Nobody else's account or objects go with it.
    EXPECT_EQ(awaitTask(eve->download(u"note-photo"_qs, eveUser.id + u"/n1/a.jpg"_qs)), "eve's photo");
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM auth.users WHERE id = '%1'"_qs.arg(eveUser.id)), u"1");
}

TEST_F(FunctionsCallTest, RefusalsCarryStatusAndDetails)
{
    const auto anon = client();
    const auto [status, details] = failure(u"delete_user_account"_qs, Json::object(), *anon);
    EXPECT_EQ(status, 401);
    EXPECT_TRUE(details.contains("error")) << details.dump();
    // The direct call without a session is refused as well.
    EXPECT_EQ(awaitTask(anon->callDeleteUserAccount()), 401);

    const auto ida = client();
    (void)signedInUser(*ida, u"ida-f"_qs);
    const auto [missing, missingDetails] = failure(u"no_such_function"_qs, Json{{"x", 1}}, *ida);
    EXPECT_EQ(missing, 404);
    EXPECT_EQ(missingDetails, (Json{{"error", "Function not found"}}));
}
