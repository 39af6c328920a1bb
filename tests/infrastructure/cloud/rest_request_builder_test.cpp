// REST requests built from cloud queries: filters, select strings, order and
// window, methods, Prefer and key headers, and that every value is percent-encoded.
#include "infrastructure/cloud/rest_request_builder.h"
#include "infrastructure/cloud/rest_syntax.h"

#include <gtest/gtest.h>

using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::CloudHttpRequest;
using hortana::infrastructure::CloudQuery;
using hortana::infrastructure::FilterValue;
using hortana::infrastructure::RestRequestBuilder;
using hortana::infrastructure::RestSyntax;
using Json = nlohmann::ordered_json;

namespace {

CloudConfig config(const char *url = "http://127.0.0.1:54321")
{
    return CloudConfig{QUrl(QString::fromUtf8(url)), u"anon-key"_qs};
}

CloudHttpRequest built(const CloudQuery &query, const QString &token = u"user-token"_qs)
{
    return RestRequestBuilder(config()).build(query, token);
}

QByteArray encodedQuery(const CloudHttpRequest &request)
{
    return request.url.query(QUrl::FullyEncoded).toUtf8();
}

QString decodedQuery(const CloudHttpRequest &request)
{
    return QUrl::fromPercentEncoding(encodedQuery(request));
}

// Outside the unreserved characters only the separators of the query may appear raw.
bool onlyEncodedValues(const QByteArray &query)
{
    for (const char c : query) {
        const bool unreserved = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_'
            || c == '~';
        if (!unreserved && c != '=' && c != '&' && c != '%')
            return false;
    }
    return true;
}

} // namespace

TEST(RestRequestBuilderTest, WritesEveryFilterInTheQuerySyntax)
{
    struct Case
    {
        const char *name;
        CloudQuery query;
        const char *expected; // decoded query after "select=*&"
    };
    const QString uid = u"6f1c-42"_qs;
    const Case cases[] = {
        {"eq text", CloudQuery::from(u"t"_qs).eq(u"name"_qs, u"Ida"_qs), "name=eq.Ida"},
        {"eq number", CloudQuery::from(u"t"_qs).eq(u"id"_qs, 42), "id=eq.42"},
        {"eq big integer", CloudQuery::from(u"t"_qs).eq(u"id"_qs, qint64(9007199254740993)), "id=eq.9007199254740993"},
        {"eq real", CloudQuery::from(u"t"_qs).eq(u"ph"_qs, 6.5), "ph=eq.6.5"},
        {"eq boolean", CloudQuery::from(u"t"_qs).eq(u"is_public"_qs, true), "is_public=eq.true"},
        {"neq", CloudQuery::from(u"t"_qs).neq(u"status"_qs, u"dead"_qs), "status=neq.dead"},
        {"gt and lt", CloudQuery::from(u"t"_qs).gt(u"n"_qs, 1).lt(u"n"_qs, 9), "n=gt.1&n=lt.9"},
        {"gte and lte", CloudQuery::from(u"t"_qs).gte(u"d"_qs, u"2026-01-01"_qs).lte(u"d"_qs, u"2026-12-31"_qs),
         "d=gte.2026-01-01&d=lte.2026-12-31"},
        {"like pattern", CloudQuery::from(u"t"_qs).like(u"name"_qs, u"%Apple_"_qs), "name=like.%Apple_"},
        {"ilike with literal wildcards",
         CloudQuery::from(u"t"_qs).ilike(u"email"_qs, RestSyntax::escapedPattern(u"50%_off\\x*@a.de"_qs)),
         "email=ilike.50\\%\\_off\\\\x\\*@a.de"},
        {"is null", CloudQuery::from(u"t"_qs).isNull(u"rating_id"_qs), "rating_id=is.null"},
        {"in list quotes text, keeps numbers",
         CloudQuery::from(u"t"_qs).in(u"name"_qs, {u"a,b"_qs, u"say \"hi\""_qs, 3, true}),
         "name=in.(\"a,b\",\"say \\\"hi\\\"\",3,true)"},
        {"empty in list", CloudQuery::from(u"t"_qs).in(u"id"_qs, {}), "id=in.()"},
        {"contains array", CloudQuery::from(u"t"_qs).contains(u"tags"_qs, {u"fruit tree"_qs, u"x"_qs}),
         "tags=cs.{\"fruit tree\",\"x\"}"},
        {"negation", CloudQuery::from(u"t"_qs).notFilter(u"id"_qs, u"in"_qs, u"(1,2)"_qs), "id=not.in.(1,2)"},
        {"negated is", CloudQuery::from(u"t"_qs).notFilter(u"photo"_qs, u"is"_qs, u"null"_qs), "photo=not.is.null"},
        {"or with nested and",
         CloudQuery::from(u"t"_qs).orFilter(u"is_public.eq.true,and(is_public.eq.false,user_id.eq."_qs + uid + u')'),
         "or=(is_public.eq.true,and(is_public.eq.false,user_id.eq.6f1c-42))"},
        {"raw filter", CloudQuery::from(u"t"_qs).filter(u"id"_qs, u"not.in"_qs, u"(4,5)"_qs), "id=not.in.(4,5)"},
        {"quoted column", CloudQuery::from(u"t"_qs).eq(u"\"gardenPlant_id\""_qs, 7), "\"gardenPlant_id\"=eq.7"},
        {"embedded column", CloudQuery::from(u"t"_qs).eq(u"gardens.user_id"_qs, uid), "gardens.user_id=eq.6f1c-42"},
        {"two filters on one column", CloudQuery::from(u"t"_qs).gte(u"n"_qs, 1).neq(u"n"_qs, 5), "n=gte.1&n=neq.5"},
    };
    for (const Case &c : cases) {
        const CloudHttpRequest request = built(c.query);
        EXPECT_EQ(decodedQuery(request), u"select=*&"_qs + QString::fromUtf8(c.expected)) << c.name;
        EXPECT_TRUE(onlyEncodedValues(encodedQuery(request))) << c.name << ": " << encodedQuery(request).constData();
    }
}

TEST(RestRequestBuilderTest, ValuesThatLookLikeSyntaxStayInsideTheirParameter)
{
    // A value holding "&", "=", "#" or "?" must not open a parameter of its own.
    const CloudHttpRequest request =
        built(CloudQuery::from(u"notes"_qs).eq(u"title"_qs, u"a&user_id=eq.x#?%20"_qs).limit(1));
    EXPECT_EQ(encodedQuery(request), "select=%2A&title=eq.a%26user_id%3Deq.x%23%3F%2520&limit=1");
    EXPECT_EQ(request.url.toEncoded(),
              "http://127.0.0.1:54321/rest/v1/notes?select=%2A&title=eq.a%26user_id%3Deq.x%23%3F%2520&limit=1");

    // A table name never reaches into the path or the query.
    const CloudHttpRequest table = built(CloudQuery::from(u"users?select=email&x=/../y"_qs));
    EXPECT_EQ(table.url.path(QUrl::FullyEncoded), u"/rest/v1/users%3Fselect%3Demail%26x%3D%2F..%2Fy"_qs);
    EXPECT_EQ(decodedQuery(table), u"select=*"_qs);

    // Non-ASCII text travels as UTF-8.
    const CloudHttpRequest umlaut = built(CloudQuery::from(u"t"_qs).eq(u"name"_qs, u"Grüße"_qs));
    EXPECT_EQ(encodedQuery(umlaut), "select=%2A&name=eq.Gr%C3%BC%C3%9Fe");
}

TEST(RestRequestBuilderTest, SelectStringsLoseTheirBlanksButNotQuotedNames)
{
    struct Case
    {
        QString select;
        QString expected;
    };
    const Case cases[] = {
        {u"*"_qs, u"*"_qs},
        {u"*,\n    users!user_id(nickname),\n    noteTasks (*),\n    notesPhotos (*)"_qs,
         u"*,users!user_id(nickname),noteTasks(*),notesPhotos(*)"_qs},
        {u"id, plant_ratings!inner(*)"_qs, u"id,plant_ratings!inner(*)"_qs},
        {u"\"my col\", name"_qs, u"\"my col\",name"_qs},
        {u"users ( nickname , avatar_url )"_qs, u"users(nickname,avatar_url)"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodedQuery(built(CloudQuery::from(u"t"_qs).select(c.select))), u"select="_qs + c.expected)
            << c.select.toStdString();
}

TEST(RestRequestBuilderTest, OrderLimitAndInclusiveRange)
{
    const CloudQuery query = CloudQuery::from(u"notes"_qs)
                                 .order(u"pinned"_qs, false)
                                 .order(u"created_at"_qs, false, CloudQuery::Nulls::Last)
                                 .order(u"name"_qs, true, CloudQuery::Nulls::First)
                                 .range(10, 19);
    EXPECT_EQ(decodedQuery(built(query)),
              u"select=*&order=pinned.desc,created_at.desc.nullslast,name.asc.nullsfirst&limit=10&offset=10"_qs);
    EXPECT_EQ(decodedQuery(built(CloudQuery::from(u"t"_qs).range(0, 0))), u"select=*&limit=1&offset=0"_qs);
    EXPECT_EQ(decodedQuery(built(CloudQuery::from(u"t"_qs).limit(1))), u"select=*&limit=1"_qs);
}

TEST(RestRequestBuilderTest, EachOperationHasItsMethodPathPreferAndBody)
{
    struct Case
    {
        const char *name;
        CloudQuery query;
        QByteArray method;
        QString path;
        QString query_;
        QByteArray prefer;
        QByteArray accept;
        QByteArray body;
    };
    const Json row{{"user_id", "u1"}, {"plant_id", 3}};
    const QByteArray json = "application/json";
    const QByteArray object = "application/vnd.pgrst.object+json";
    const Case cases[] = {
        {"read", CloudQuery::from(u"gardens"_qs), "GET", u"/rest/v1/gardens"_qs, u"select=*"_qs, "", json, ""},
        {"single read", CloudQuery::from(u"gardens"_qs).eq(u"id"_qs, 1).single(), "GET", u"/rest/v1/gardens"_qs,
         u"select=*&id=eq.1"_qs, "", object, ""},
        {"insert", CloudQuery::from(u"plant_ratings"_qs).insert(row), "POST", u"/rest/v1/plant_ratings"_qs, u""_qs,
         "return=minimal", json, R"({"user_id":"u1","plant_id":3})"},
        {"insert returning", CloudQuery::from(u"plant_ratings"_qs).insert(row).select().single(), "POST",
         u"/rest/v1/plant_ratings"_qs, u"select=*"_qs, "return=representation", object,
         R"({"user_id":"u1","plant_id":3})"},
        {"upsert on columns", CloudQuery::from(u"plant_ratings"_qs).upsert(row, u"user_id, plant_id"_qs).select(u"id"_qs),
         "POST", u"/rest/v1/plant_ratings"_qs, u"select=id&on_conflict=user_id,plant_id"_qs,
         "resolution=merge-duplicates,return=representation", json, R"({"user_id":"u1","plant_id":3})"},
        {"upsert on primary key", CloudQuery::from(u"t"_qs).upsert(Json::array({row})), "POST", u"/rest/v1/t"_qs,
         u""_qs, "resolution=merge-duplicates,return=minimal", json, R"([{"user_id":"u1","plant_id":3}])"},
        {"update", CloudQuery::from(u"notes"_qs).update(Json{{"title", "x"}}).eq(u"id"_qs, 5).eq(u"user_id"_qs, u"u1"_qs),
         "PATCH", u"/rest/v1/notes"_qs, u"id=eq.5&user_id=eq.u1"_qs, "return=minimal", json, R"({"title":"x"})"},
        {"delete", CloudQuery::from(u"notes"_qs).remove().in(u"id"_qs, {1, 2}), "DELETE", u"/rest/v1/notes"_qs,
         u"id=in.(1,2)"_qs, "return=minimal", json, ""},
        {"procedure", CloudQuery::rpc(u"is_nickname_available"_qs, Json{{"p_nick", "Ida"}}), "POST",
         u"/rest/v1/rpc/is_nickname_available"_qs, u""_qs, "", json, R"({"p_nick":"Ida"})"},
        {"procedure rows filtered",
         CloudQuery::rpc(u"get_animals_localized"_qs, Json{{"lang_code", "de"}})
             .order(u"name_common"_qs, false, CloudQuery::Nulls::Last)
             .eq(u"id"_qs, 4)
             .maybeSingle(),
         "POST", u"/rest/v1/rpc/get_animals_localized"_qs, u"id=eq.4&order=name_common.desc.nullslast"_qs, "", json,
         R"({"lang_code":"de"})"},
        {"procedure without parameters", CloudQuery::rpc(u"now_utc"_qs), "POST", u"/rest/v1/rpc/now_utc"_qs, u""_qs,
         "", json, "{}"},
    };
    for (const Case &c : cases) {
        const CloudHttpRequest request = built(c.query);
        EXPECT_EQ(request.method, c.method) << c.name;
        EXPECT_EQ(request.url.path(), c.path) << c.name;
        EXPECT_EQ(decodedQuery(request), c.query_) << c.name;
        EXPECT_EQ(request.header("Prefer"), c.prefer) << c.name;
        EXPECT_EQ(request.header("Accept"), c.accept) << c.name;
        EXPECT_EQ(request.body, c.body) << c.name;
        EXPECT_EQ(request.header("Content-Type"), c.body.isEmpty() ? QByteArray() : json) << c.name;
    }
}

TEST(RestRequestBuilderTest, KeyHeadersCarryTheSessionTokenOrTheAnonKey)
{
    const CloudHttpRequest signedIn = built(CloudQuery::from(u"t"_qs), u"tok.en.x"_qs);
    EXPECT_EQ(signedIn.header("apikey"), "anon-key");
    EXPECT_EQ(signedIn.header("authorization"), "Bearer tok.en.x");

    const CloudHttpRequest anonymous = built(CloudQuery::from(u"t"_qs), QString());
    EXPECT_EQ(anonymous.header("apikey"), "anon-key");
    EXPECT_EQ(anonymous.header("Authorization"), "Bearer anon-key");
}

TEST(RestRequestBuilderTest, ProjectAddressMayEndInASlashOrHoldAPath)
{
    const CloudQuery query = CloudQuery::from(u"t"_qs);
    EXPECT_EQ(RestRequestBuilder(config("http://127.0.0.1:54321/")).build(query, {}).url.toEncoded(),
              "http://127.0.0.1:54321/rest/v1/t?select=%2A");
    EXPECT_EQ(RestRequestBuilder(config("https://cloud.example.org/project/")).build(query, {}).url.toEncoded(),
              "https://cloud.example.org/project/rest/v1/t?select=%2A");
}

TEST(RestRequestBuilderTest, FilterValuesAsListItems)
{
    struct Case
    {
        FilterValue value;
        const char *text;
        const char *item;
    };
    const Case cases[] = {
        {u"plain"_qs, "plain", "\"plain\""},
        {u"a\\b"_qs, "a\\b", "\"a\\\\b\""},
        {u"(x).y:z"_qs, "(x).y:z", "\"(x).y:z\""},
        {u""_qs, "", "\"\""},
        {u"null"_qs, "null", "\"null\""},
        {nullptr, "null", "null"},
        {false, "false", "false"},
        {-7, "-7", "-7"},
        {0.1, "0.1", "0.1"},
        {2.0, "2", "2"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.value.text(), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(c.value.listItem(), QString::fromUtf8(c.item)) << c.text;
    }
}
