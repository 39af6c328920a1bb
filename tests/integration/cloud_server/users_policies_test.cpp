// The users table over HTTP: each user reads and updates only their own row
// and never the columns that only the server changes.
#include "cloud_server_fixture.h"

#include <gtest/gtest.h>

using namespace hortana::test;

namespace {

class UsersPoliciesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto env = CloudEnv::fixture();
        ASSERT_TRUE(env) << "no fixture env file";
        http.emplace(*env);
        const auto a = signUpConfirmed(*http, uniqueEmail(u"alice"_qs), u"secret-1"_qs);
        const auto b = signUpConfirmed(*http, uniqueEmail(u"bob"_qs), u"secret-1"_qs);
        ASSERT_TRUE(a && b);
        alice = *a;
        bob = *b;
    }

    HttpResult patchUser(const Session &as, const QString &id, const nlohmann::json &fields) const
    {
        return http->sendJson("PATCH", "/rest/v1/users?id=eq." + id.toUtf8(), fields,
                              {{"Prefer", "return=representation"}}, as.accessToken);
    }
    nlohmann::json storedRow(const QString &id) const
    {
        return http->send("GET", "/rest/v1/users?id=eq." + id.toUtf8(), {},
                          {{"Accept", "application/vnd.pgrst.object+json"}}, http->env().serviceKey)
            .json();
    }

    std::optional<CloudHttp> http;
    Session alice;
    Session bob;
};

} // namespace

TEST_F(UsersPoliciesTest, AUserSeesAndChangesOnlyTheirOwnRow)
{
    const auto visible = http->send("GET", "/rest/v1/users?select=id", {}, {}, alice.accessToken).json();
    ASSERT_EQ(visible.size(), 1u) << visible.dump();
    EXPECT_EQ(visible[0]["id"], alice.userId.toStdString());
    EXPECT_EQ(http->send("GET", "/rest/v1/users?id=eq." + bob.userId.toUtf8(), {}, {}, alice.accessToken).json(),
              nlohmann::json::array());

    const HttpResult foreign = patchUser(alice, bob.userId, {{"nickname", "hijacked"}});
    EXPECT_EQ(foreign.status, 200);
    EXPECT_EQ(foreign.json(), nlohmann::json::array()) << "another user's row is not there to update";
    EXPECT_TRUE(storedRow(bob.userId)["nickname"].is_null());

    // A nickname is unique across the cloud, and the cloud may outlive one run
    // of this case (run again by hand or repeated): a fixed one would clash with the earlier run's.
    const std::string nickname = "alice-" + alice.userId.left(8).toStdString();
    const HttpResult own = patchUser(alice, alice.userId, {{"nickname", nickname}, {"bio", "gardens"}});
    ASSERT_EQ(own.status, 200) << own.text();
    EXPECT_EQ(storedRow(alice.userId)["nickname"], nickname);

    EXPECT_EQ(http->send("DELETE", "/rest/v1/users?id=eq." + alice.userId.toUtf8(), {}, {}, alice.accessToken).status,
              204);
    EXPECT_EQ(storedRow(alice.userId)["id"], alice.userId.toStdString()) << "no delete policy: the row stays";
    const HttpResult insert = http->sendJson("POST", "/rest/v1/users", {{"id", alice.userId.toStdString()},
                                                                        {"referral_code", "FAKE0001"}},
                                             {}, alice.accessToken);
    EXPECT_EQ(insert.status, 403);
    EXPECT_EQ(insert.json()["code"], "42501");
}

TEST_F(UsersPoliciesTest, ServerColumnsRefuseChangesButAcceptTheStoredValues)
{
    const struct
    {
        const char *column;
        nlohmann::json value;
    } raises[] = {{"role", "admin"},           {"mossbits", 100000},       {"report_count", 0},
                  {"referral_code", "MINE0001"}, {"referred_by", "FRIEND01"}, {"role_source", "gift"},
                  {"role_expires_at", "2099-01-01T00:00:00Z"}};
    for (const auto &raise : raises) {
        nlohmann::json fields = {{raise.column, raise.value}};
        if (std::string(raise.column) == "report_count")
            fields[raise.column] = 7;
        const HttpResult result = patchUser(alice, alice.userId, fields);
        EXPECT_EQ(result.status, 403) << raise.column << ": " << result.text();
        EXPECT_EQ(result.json()["code"], "42501") << raise.column;
    }
    const auto stored = storedRow(alice.userId);
    EXPECT_EQ(stored["role"], "free");
    EXPECT_EQ(stored["mossbits"], 0);

    // The app writes the whole row back: unchanged server columns pass, a
    // time the server set with microseconds included, written back in milliseconds.
    ASSERT_EQ(http->sendJson("PATCH", "/rest/v1/users?id=eq." + alice.userId.toUtf8(),
                             {{"role_expires_at", "2031-05-06T07:08:09.123456Z"}}, {}, http->env().serviceKey)
                  .status,
              204);
    nlohmann::json whole = storedRow(alice.userId);
    whole["role_expires_at"] = "2031-05-06T07:08:09.123Z";
    whole["first_name"] = "Alice";
    whole["interests"] = {"trees", "bees"};
    const HttpResult saved = patchUser(alice, alice.userId, whole);
    ASSERT_EQ(saved.status, 200) << saved.text();
    EXPECT_EQ(saved.json()[0]["first_name"], "Alice");
    EXPECT_EQ(saved.json()[0]["interests"], nlohmann::json({"trees", "bees"}));
    EXPECT_TRUE(saved.json()[0]["role_expires_at"].get<std::string>().starts_with("2031-05-06T07:08:09.123456"))
        << "the server's time keeps its microseconds";

    // The service key may change them (the server's procedures and tools).
    EXPECT_EQ(http->sendJson("PATCH", "/rest/v1/users?id=eq." + alice.userId.toUtf8(), {{"mossbits", 50}}, {},
                             http->env().serviceKey)
                  .status,
              204);
    EXPECT_EQ(storedRow(alice.userId)["mossbits"], 50);
}

TEST_F(UsersPoliciesTest, AnonymousRequestsSeeNoUserRows)
{
    EXPECT_EQ(http->send("GET", "/rest/v1/users?select=id,email").json(), nlohmann::json::array());
    const HttpResult write = http->sendJson("PATCH", "/rest/v1/users?id=eq." + alice.userId.toUtf8(),
                                            {{"nickname", "anon"}}, {{"Prefer", "return=representation"}});
    EXPECT_EQ(write.json(), nlohmann::json::array());
    EXPECT_TRUE(storedRow(alice.userId)["nickname"].is_null());
    EXPECT_NE(storedRow(alice.userId)["referral_code"], storedRow(bob.userId)["referral_code"]);
}
