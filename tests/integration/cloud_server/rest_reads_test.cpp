// Reads through /rest/v1: every filter operator and modifier, embeds, order,
// paging, counts, single-object answers and row-level security.
#include "rest_probe_fixture.h"

#include "db/pg_connection.h"

#include "auth/jwt.h"
#include "support/gzip_member.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

using namespace hortana::test;

namespace {
using Ids = std::vector<int>;
constexpr QByteArrayView items = "/rest/v1/rest_probe_items?select=id&order=id&";
} // namespace

TEST_F(RestProbeTest, FiltersSelectTheRightRows)
{
    const struct
    {
        QByteArray filter;
        Ids expected;
    } cases[] = {
        {"name=eq.apple", {1}},
        {"name=neq.apple", {2, 3, 4, 5, 6}},
        {"price=gt.2", {4, 6}},
        {"price=gte.2", {2, 4, 6}},
        {"price=lt.1.5", {3}},
        {"price=lte.1.5", {1, 3}},
        {"price=gte.1&price=lte.3", {1, 2, 4}},
        {"name=like.p*", {2, 6}},
        {"name=ilike.P*", {2, 6}},
        {"name=like.P*", {}},
        // "_" and "%" are wildcards unless escaped with a backslash.
        {"name=ilike.50_*", {3, 4}},
        {"name=ilike.50%5C%25*", {3}},
        {"name=ilike.*%5C_*", {6}},
        {"note=is.null", {2}},
        {"note=not.is.null", {1, 3, 4, 5, 6}},
        {"visible=is.false", {3}},
        {"name=in.(apple,%22Smith,%20John%22)", {1, 5}},
        {"name=in.(%22Smith%22,%22%20John%22)", {}},
        {"name=not.in.(apple,pear)", {3, 4, 5, 6}},
        {"tags=cs.%7Bfruit%7D", {1, 2, 4}},
        {"tags=cs.%7Bdeal,fruit%7D", {4}},
        {"%22camelCase%22=gte.30", {3, 4, 6}},
        {"or=(name.eq.apple,and(price.gte.3,tags.cs.%7Bdeal%7D))", {1, 4}},
        {"or=(note.is.null,not.and(price.lt.4,owner_id.eq.2))", {1, 2, 6}},
        {"or=(note.eq.%22a,b%22,name.eq.plum_tree)", {5, 6}},
        {"not.or=(price.lt.2,price.is.null)", {2, 4, 6}},
        {"rest_probe_owners.region=eq.south&select=id,rest_probe_owners!inner(name)", {3, 4}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ids(items.toByteArray() + c.filter), c.expected) << c.filter.constData();
}

TEST_F(RestProbeTest, OrderLimitOffsetAndRange)
{
    const QByteArray base = "/rest/v1/rest_probe_items?select=id&";
    EXPECT_EQ(ids(base + "order=price.desc.nullslast"), (Ids{6, 4, 2, 1, 3, 5}));
    EXPECT_EQ(ids(base + "order=price.desc"), (Ids{5, 6, 4, 2, 1, 3}));
    EXPECT_EQ(ids(base + "order=owner_id.asc.nullsfirst,id.desc"), (Ids{5, 2, 1, 4, 3, 6}));
    EXPECT_EQ(ids(base + "order=id&limit=2&offset=1"), (Ids{2, 3}));
    EXPECT_EQ(ids(base + "order=id", {{"Range", "1-3"}}), (Ids{2, 3, 4})) << "both ends inclusive";

    const HttpResult counted =
        asService("GET", base + "order=id&price=not.is.null", nullptr, {{"Range", "1-2"}, {"Prefer", "count=exact"}});
    EXPECT_EQ(counted.headers.value("content-range"), "1-2/5");
    const HttpResult uncounted = asService("GET", base + "order=id&limit=2");
    EXPECT_EQ(uncounted.headers.value("content-range"), "0-1/*");
    const HttpResult head = asService("HEAD", base + "id=gt.4", nullptr, {{"Prefer", "count=exact"}});
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_EQ(head.headers.value("content-range"), "0-1/2");
}

TEST_F(RestProbeTest, AnswersGoInGzipToClientsThatTakeItAndPlainToOthers)
{
    // The client's own Accept-Encoding: Qt then hands over the bytes as they came.
    const QByteArray seedPlants = "/rest/v1/plants?select=*&order=id&limit=40";
    const HttpResult plain = asService("GET", seedPlants, nullptr, {{"Accept-Encoding", "identity"}});
    ASSERT_EQ(plain.status, 200);
    ASSERT_GT(plain.body.size(), 10000);
    EXPECT_FALSE(plain.headers.contains("content-encoding"));

    const HttpResult gzip = asService("GET", seedPlants, nullptr, {{"Accept-Encoding", "gzip, deflate"}});
    EXPECT_EQ(gzip.status, 200);
    EXPECT_EQ(gzip.headers.value("content-encoding"), "gzip");
    EXPECT_EQ(gzip.headers.value("vary"), "Accept-Encoding");
    EXPECT_EQ(gzip.headers.value("content-range"), plain.headers.value("content-range"));
    EXPECT_EQ(gzip.headers.value("content-length").toLongLong(), gzip.body.size());
    EXPECT_LT(gzip.body.size(), plain.body.size() / 3);
    EXPECT_TRUE(hortana::test::inflatedGzipMember(gzip.body) == plain.body) << "inflates to the plain answer";

    const HttpResult refused = asService("GET", seedPlants, nullptr, {{"Accept-Encoding", "gzip;q=0, identity"}});
    EXPECT_FALSE(refused.headers.contains("content-encoding"));
    EXPECT_TRUE(refused.body == plain.body);
    const HttpResult small = asService("GET", "/rest/v1/plants?select=id&order=id&limit=1", nullptr,
                                       {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(small.status, 200);
    EXPECT_FALSE(small.headers.contains("content-encoding")) << "not worth it under a kilobyte";
}

TEST_F(RestProbeTest, EmbedsAnswerObjectsAndListsWithTheirOwnFilters)
{
    // Many-to-one: an object, or null where the embed's filter leaves nothing.
    const auto rows = asService("GET", "/rest/v1/rest_probe_items?select=id,owner:rest_probe_owners(name)"
                                       "&rest_probe_owners.region=eq.south&order=id&id=lte.4")
                          .json();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0]["owner"].is_null());
    EXPECT_EQ(rows[2]["owner"], nlohmann::json({{"name", "Bo"}}));

    // One-to-many with blanks, its own order and an inner filter on the parent.
    const auto owners = asService("GET", "/rest/v1/rest_probe_owners?select=name,%20rest_probe_items%20(name,%20price)"
                                         "&rest_probe_items.order=id.desc&order=id")
                            .json();
    ASSERT_EQ(owners.size(), 3u) << owners.dump();
    EXPECT_EQ(owners[0]["name"], "Ada");
    ASSERT_EQ(owners[0]["rest_probe_items"].size(), 2u);
    EXPECT_EQ(owners[0]["rest_probe_items"][0]["name"], "pear");
    EXPECT_EQ(owners[2]["rest_probe_items"][0]["name"], "plum_tree");

    const auto withDeals = asService("GET", "/rest/v1/rest_probe_owners?select=id,rest_probe_items!inner(id)"
                                            "&rest_probe_items.tags=cs.%7Bdeal%7D")
                               .json();
    ASSERT_EQ(withDeals.size(), 1u) << withDeals.dump();
    EXPECT_EQ(withDeals[0]["id"], 2);

    const HttpResult unrelated = asService("GET", "/rest/v1/rest_probe_owners?select=*,users(*)");
    EXPECT_EQ(unrelated.status, 400);
    EXPECT_EQ(unrelated.json()["code"], "PGRST200");
}

TEST_F(RestProbeTest, AProcedureNewerThanTheSchemaSnapshotIsCalledByAGetWithItsArguments)
{
    // The server has read the schema by now; the procedure comes after it.
    ASSERT_EQ(ids("/rest/v1/rest_probe_items?select=id&id=eq.1"), std::vector<int>{1});
    hortana::cloud::PgConnection(hortana::test::fixtureConninfo())
        .execScript(u"CREATE FUNCTION public.rest_probe_late(word text) RETURNS text LANGUAGE sql IMMUTABLE "
                    "AS $$ SELECT upper(word) $$"_qs);
    const HttpResult late = asService("GET", "/rest/v1/rpc/rest_probe_late?word=quince");
    EXPECT_EQ(late.status, 200) << late.text();
    EXPECT_EQ(late.json(), "QUINCE");
    // Still unknown after the reload: a missing procedure, not a filter.
    const HttpResult missing = asService("GET", "/rest/v1/rpc/rest_probe_never?word=quince");
    EXPECT_EQ(missing.status, 404) << missing.text();
    EXPECT_EQ(missing.json()["code"], "PGRST202");
}

TEST_F(RestProbeTest, SingleObjectAnswersAndTheirErrors)
{
    const HeaderList object = {{"Accept", "application/vnd.pgrst.object+json"}};
    const HttpResult one = asService("GET", "/rest/v1/rest_probe_items?select=id,name&id=eq.5", nullptr, object);
    ASSERT_EQ(one.status, 200);
    EXPECT_EQ(one.json(), nlohmann::json({{"id", 5}, {"name", "Smith, John"}}));

    const HttpResult none = asService("GET", "/rest/v1/rest_probe_items?id=eq.99", nullptr, object);
    EXPECT_EQ(none.status, 406);
    EXPECT_EQ(none.json()["code"], "PGRST116");
    EXPECT_NE(none.json()["details"].get<std::string>().find("0 rows"), std::string::npos) << none.text();
    EXPECT_EQ(asService("GET", "/rest/v1/rest_probe_items?id=lt.3", nullptr, object).json()["code"], "PGRST116");

    const HttpResult missing = asService("GET", "/rest/v1/no_such_table");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json()["code"], "42P01");
    const HttpResult badColumn = asService("GET", "/rest/v1/rest_probe_items?nope=eq.1");
    EXPECT_EQ(badColumn.status, 400);
    EXPECT_EQ(badColumn.json()["code"], "42703");
    EXPECT_EQ(asService("GET", "/rest/v1/rest_probe_items?name=maybe.x").json()["code"], "PGRST100");
}

TEST_F(RestProbeTest, PoliciesDecideByTheTokensRole)
{
    // The anon key sees only visible rows; a forged or missing key sees nothing.
    EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&order=id", {}, http->env().anonKey), (Ids{1, 2, 4, 5, 6}));
    EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&order=id", {}, http->env().serviceKey),
              (Ids{1, 2, 3, 4, 5, 6}));
    const HttpResult anonWrite = http->send("PATCH", "/rest/v1/rest_probe_items?id=eq.1", R"({"note":"anon"})",
                                            {{"Prefer", "return=representation"}}, http->env().anonKey);
    EXPECT_EQ(anonWrite.status, 200);
    EXPECT_EQ(anonWrite.json(), nlohmann::json::array()) << "no update policy for anon: no row changes";

    QByteArray forged = http->env().anonKey.toUtf8();
    forged.chop(2);
    const HttpResult rejected = http->send("GET", "/rest/v1/rest_probe_items", {}, {}, QString::fromUtf8(forged));
    EXPECT_EQ(rejected.status, 401);
    EXPECT_EQ(rejected.json()["code"], "PGRST301");
    const HttpResult noKey =
        http->send("GET", "/rest/v1/rest_probe_items", {}, {{"apikey", QByteArray()}}, QString());
    EXPECT_EQ(noKey.status, 401);
}

TEST_F(RestProbeTest, QueryStringsCannotRunSql)
{
    const int before = itemCount();
    const struct
    {
        QByteArray target;
        int status;
    } attempts[] = {
        {"/rest/v1/rest_probe_items?name=eq.apple'%20OR%20'1'='1", 200},
        {"/rest/v1/rest_probe_items?id=eq.1;DELETE%20FROM%20rest_probe_items", 400},
        {"/rest/v1/rest_probe_items?name=in.(x);DELETE%20FROM%20rest_probe_items;--", 400},
        {"/rest/v1/rest_probe_items?or=(id.eq.1)%20OR%201=1", 400},
        {"/rest/v1/rest_probe_items?select=id,name;DELETE%20FROM%20rest_probe_items", 400},
        {"/rest/v1/rest_probe_items?select=id,(DELETE%20FROM%20rest_probe_items)", 400},
        {"/rest/v1/rest_probe_items?%22id%5C%22;DELETE%20FROM%20rest_probe_items;--%22=eq.1", 400},
        {"/rest/v1/rest_probe_items?order=id;DELETE%20FROM%20rest_probe_items", 400},
        {"/rest/v1/rest_probe_items?select=id::int;DELETE%20FROM%20rest_probe_items", 400},
        {"/rest/v1/rest_probe_items?limit=1;DELETE%20FROM%20rest_probe_items", 400},
    };
    for (const auto &attempt : attempts) {
        const HttpResult result = asService("GET", attempt.target);
        EXPECT_EQ(result.status, attempt.status) << attempt.target.constData() << ": " << result.text();
        if (attempt.status == 200) {
            EXPECT_EQ(result.json(), nlohmann::json::array()) << "the value is one literal and matches no name";
        }
    }
    EXPECT_EQ(itemCount(), before);
}

TEST_F(RestProbeTest, TokensAreCheckedBeforeAnyQuery)
{
    QFile secretFile(QFileInfo(qEnvironmentVariable("HORTANA_CLOUD_ENV_FILE")).absolutePath() + u"/jwt-secret"_qs);
    ASSERT_TRUE(secretFile.open(QIODevice::ReadOnly));
    const QByteArray secret = secretFile.readAll().trimmed();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto sign = [&](const nlohmann::json &claims) {
        return QString::fromLatin1(hortana::cloud::Jwt::sign(claims, secret));
    };

    const HttpResult expired = http->send("GET", "/rest/v1/rest_probe_items", {}, {},
                                          sign({{"role", "authenticated"}, {"sub", "00000000-0000-0000-0000-000000000001"},
                                                {"exp", now - 10}}));
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.json()["code"], "PGRST303");
    // Only the three request roles exist for tokens, whoever signed them.
    const HttpResult superuser =
        http->send("GET", "/rest/v1/rest_probe_items", {}, {}, sign({{"role", "postgres"}, {"exp", now + 60}}));
    EXPECT_EQ(superuser.status, 401);
    // The claims reach SQL: a signed-in role sees the rows its policy grants.
    EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&order=id", {},
                  sign({{"role", "authenticated"}, {"sub", "00000000-0000-0000-0000-000000000001"}, {"exp", now + 60}})),
              (Ids{1, 2, 3, 4, 5, 6}));
}
