// Long lists of json values a procedure answers go out while they are still
// read: in chunks, byte for byte the list held whole would be, plain and in
// gzip; a failure after the first byte breaks the transfer off visibly, one
// before it is answered as an error; a client that hangs up frees the backend.
#include "cloud_server_fixture.h"

#include "db/pg_connection.h"
#include "support/await_task.h"
#include "support/gzip_member.h"

#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/cloud_http_client.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

using hortana::cloud::PgConnection;
using namespace hortana::test;

namespace {

// The same values twice: as a procedure that changes nothing (read value by value) and as
// one that may write (held whole, as every answer went before). Every seventh value is
// null, every value has texts beyond ASCII; `fail_at` makes that value fail as it is made.
// The tests run side by side: one at a time (re)makes the procedures, none drops them.
const char *const valuesSchema = R"sql(
BEGIN;
SELECT pg_advisory_xact_lock(hashtext('rest_value_list'));
CREATE OR REPLACE FUNCTION public.rest_value_list(n integer, fail_at integer DEFAULT 0) RETURNS SETOF json
  LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN g % 7 = 0 THEN NULL
              ELSE json_build_object('n', g, 'name', 'Pflanze ' || g || ' – 植物 🌱', 'text', repeat('äb', 300),
                                     'none', NULL, 'big', 9007199254740993, 'real', 2.0)
         END
    FROM generate_series(1, n) g
   WHERE g <> fail_at OR g / (g - fail_at) = 1 $$;
CREATE OR REPLACE FUNCTION public.rest_value_list_held(n integer, fail_at integer DEFAULT 0) RETURNS SETOF json
  LANGUAGE sql VOLATILE AS $$ SELECT public.rest_value_list(n, fail_at) $$;
CREATE OR REPLACE FUNCTION public.rest_value_list_jsonb(n integer) RETURNS SETOF jsonb
  LANGUAGE sql IMMUTABLE AS $$
  SELECT jsonb_build_object('n', g, 'nested', jsonb_build_array(g, 'x', NULL), 'text', repeat('ö', 400))
    FROM generate_series(1, n) g $$;
COMMIT;
)sql";

class RestValueListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PgConnection(fixtureConninfo()).execScript(QString::fromUtf8(valuesSchema));
        const auto env = CloudEnv::fixture();
        ASSERT_TRUE(env) << "no fixture env file";
        http.emplace(*env);
    }

    [[nodiscard]] HttpResult call(const QByteArray &procedure, const nlohmann::json &args,
                                  const QByteArray &encoding) const
    {
        return http->sendJson("POST", "/rest/v1/rpc/" + procedure, args, {{"Accept-Encoding", encoding}},
                              http->env().serviceKey);
    }

    // The values of `source` (a call and what narrows it) as PostgreSQL's own json_agg
    // writes them in one list.
    static QByteArray aggregated(const QString &source)
    {
        return PgConnection(fixtureConninfo())
            .exec(u"SELECT coalesce(json_agg(v.x), '[]'::json)::text FROM (SELECT * FROM "_qs + source + u") v(x)"_qs)
            .bytes(0, 0);
    }

    std::optional<CloudHttp> http;
};

} // namespace

TEST_F(RestValueListsTest, ALongListArrivesInChunksWithTheBytesOfTheListHeldWhole)
{
    const struct
    {
        int values;
        bool chunked;   // a list under a megabyte still goes whole, with its length
    } cases[] = {{0, false}, {1, false}, {40, false}, {1500, true}, {6000, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.values);
        const nlohmann::json args{{"n", c.values}};
        const QByteArray expected = aggregated(u"public.rest_value_list(%1)"_qs.arg(c.values));
        const HttpResult plain = call("rest_value_list", args, "identity");
        ASSERT_EQ(plain.status, 200);
        EXPECT_TRUE(plain.body == expected) << plain.body.size() << " bytes, expected " << expected.size();
        EXPECT_EQ(plain.headers.value("transfer-encoding") == "chunked", c.chunked);
        EXPECT_EQ(plain.headers.contains("content-length"), !c.chunked);

        const HttpResult held = call("rest_value_list_held", args, "identity");
        EXPECT_FALSE(held.headers.contains("transfer-encoding"));
        EXPECT_TRUE(held.body == plain.body);

        // gzip: the same member as the one made of the whole list.
        const HttpResult gzip = call("rest_value_list", args, "gzip");
        const HttpResult heldGzip = call("rest_value_list_held", args, "gzip");
        ASSERT_EQ(gzip.status, 200);
        EXPECT_EQ(gzip.headers.value("content-encoding"), heldGzip.headers.value("content-encoding"));
        if (c.chunked) {
            EXPECT_EQ(gzip.headers.value("content-encoding"), "gzip");
            EXPECT_EQ(gzip.headers.value("vary"), "Accept-Encoding");
            EXPECT_EQ(inflatedGzipMember(gzip.body), std::optional<QByteArray>(expected));
        }
        EXPECT_TRUE(gzip.body == heldGzip.body) << "the compressed bytes differ from the held list's";
    }
}

TEST_F(RestValueListsTest, JsonbValuesAndQueryModifiersKeepTheirTextAndOrder)
{
    const HttpResult jsonb = call("rest_value_list_jsonb", {{"n", 3000}}, "identity");
    ASSERT_EQ(jsonb.status, 200);
    EXPECT_EQ(jsonb.headers.value("transfer-encoding"), "chunked");
    EXPECT_TRUE(jsonb.body == aggregated(u"public.rest_value_list_jsonb(3000)"_qs));

    // Limit and offset narrow the values as they do a list held whole.
    const HttpResult narrowed =
        http->sendJson("POST", "/rest/v1/rpc/rest_value_list?limit=2500&offset=700", {{"n", 6000}},
                       {{"Accept-Encoding", "identity"}}, http->env().serviceKey);
    ASSERT_EQ(narrowed.status, 200);
    EXPECT_EQ(narrowed.headers.value("transfer-encoding"), "chunked");
    EXPECT_TRUE(narrowed.body == aggregated(u"public.rest_value_list(6000) LIMIT 2500 OFFSET 700"_qs));
    const nlohmann::json rows = narrowed.json();
    ASSERT_EQ(rows.size(), 2500u);
    EXPECT_EQ(rows.front()["n"], 701);
    EXPECT_TRUE(rows[6].is_null()) << "value 707 is a null";
}

TEST_F(RestValueListsTest, AFailureBeforeTheFirstByteIsAnErrorAndOneAfterItBreaksTheTransferOff)
{
    // Within the first megabyte nothing has gone yet: an ordinary error answer.
    for (const int failAt : {1, 100}) {
        const HttpResult early = call("rest_value_list", {{"n", 6000}, {"fail_at", failAt}}, "gzip");
        EXPECT_EQ(early.status, 400) << failAt;
        EXPECT_EQ(early.json().value("message", ""), "division by zero") << failAt;
    }

    // Past it the head is gone: the client must not take what came for the whole list.
    hortana::infrastructure::CloudHttpClient client;
    for (const QByteArray encoding : {"identity", "gzip"}) {
        SCOPED_TRACE(encoding.toStdString());
        hortana::infrastructure::CloudHttpRequest request;
        request.method = "POST";
        request.url = QUrl(http->env().url + u"/rest/v1/rpc/rest_value_list"_qs);
        request.headers = {{"apikey", http->env().anonKey.toUtf8()},
                           {"Authorization", "Bearer " + http->env().serviceKey.toUtf8()},
                           {"Content-Type", "application/json"},
                           {"Accept-Encoding", encoding}};
        request.body = R"({"n": 6000, "fail_at": 5000})";
        bool failed = false;
        try {
            (void)awaitTask(client.send(request));
        } catch (const hortana::infrastructure::CloudSocketError &) {
            failed = true;
        }
        EXPECT_TRUE(failed) << "a list that broke off was taken as an answer";
    }

    // The worker that broke off serves the next request in full.
    const HttpResult after = call("rest_value_list", {{"n", 1500}}, "identity");
    EXPECT_EQ(after.status, 200);
    EXPECT_TRUE(after.body == aggregated(u"public.rest_value_list(1500)"_qs));
}

TEST_F(RestValueListsTest, AClientThatHangsUpDuringALongListFreesTheBackendReadingIt)
{
    const QUrl url(http->env().url);
    const QByteArray body = R"({"n": 20000000})";
    const QByteArray request = "POST /rest/v1/rpc/rest_value_list HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: "
                               + http->env().anonKey.toUtf8() + "\r\nAuthorization: Bearer "
                               + http->env().serviceKey.toUtf8()
                               + "\r\nContent-Type: application/json\r\nAccept-Encoding: gzip\r\nContent-Length: "
                               + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    {
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port()));
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(request);
        // The head has come: the list is being read and sent.
        QByteArray received;
        while (!received.contains("\r\n\r\n") && socket.waitForReadyRead(30000))
            received.append(socket.readAll());
        ASSERT_TRUE(received.startsWith("HTTP/1.1 200")) << received.left(200).toStdString();
        socket.abort();
    }
    // Twenty million values would keep a backend busy for minutes.
    PgConnection pg(fixtureConninfo());
    QElapsedTimer waited;
    waited.start();
    int running = 1;
    while (running > 0 && waited.elapsed() < 30000) {
        running = pg.exec(u"SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                          "AND query LIKE '%rest_value_list(%' AND pid <> pg_backend_pid()"_qs)
                      .value(0, 0)
                      .toInt();
        if (running > 0)
            QThread::msleep(20);
    }
    EXPECT_EQ(running, 0) << "the backend still reads the list nobody takes";
    const HttpResult after = call("rest_value_list", {{"n", 10}}, "identity");
    EXPECT_EQ(after.status, 200);
}
