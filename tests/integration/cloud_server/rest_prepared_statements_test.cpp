// The statements the REST layer keeps prepared on a connection: run by name
// after their first run, they still follow a table made anew, survive a
// failure later in their round trip, and stay within their number.
#include "cloud_server_fixture.h"

#include "db/pg_connection.h"

#include <gtest/gtest.h>

using hortana::cloud::PgConnection;
using hortana::cloud::PgError;
using hortana::cloud::PgStatement;
using hortana::test::fixtureConninfo;

namespace {

const QString readAll = u"SELECT coalesce(json_agg(_r), '[]'::json)::text FROM (SELECT * FROM public.rest_prepared_probe "
                        "WHERE id >= $1 ORDER BY id) _r"_qs;

QString runPrepared(PgConnection &connection, const QString &sql, const QString &value)
{
    return connection.pipeline({PgStatement{sql, {value}, true}}).at(0).value(0, 0);
}

} // namespace

TEST(RestPreparedStatementsTest, AKeptStatementFollowsATableMadeAnewAndOutlivesALaterFailure)
{
    PgConnection connection(fixtureConninfo());
    connection.execScript(u"DROP TABLE IF EXISTS public.rest_prepared_probe;"
                          "CREATE TABLE public.rest_prepared_probe (id int PRIMARY KEY, name text);"
                          "INSERT INTO public.rest_prepared_probe VALUES (1, 'a'), (2, 'b');"_qs);
    EXPECT_EQ(runPrepared(connection, readAll, u"2"_qs), uR"([{"id":2,"name":"b"}])"_qs);
    EXPECT_EQ(connection.preparedCount(), 1);

    // The same text after the table changed its columns: planned again, not refused.
    connection.execScript(u"DROP TABLE public.rest_prepared_probe;"
                          "CREATE TABLE public.rest_prepared_probe (id int PRIMARY KEY, colour text, size int);"
                          "INSERT INTO public.rest_prepared_probe VALUES (3, 'red', 7);"_qs);
    EXPECT_EQ(runPrepared(connection, readAll, u"1"_qs), uR"([{"id":3,"colour":"red","size":7}])"_qs);
    EXPECT_EQ(connection.preparedCount(), 1);

    // A statement prepared in a round trip whose next statement fails stays
    // known: running it again by name works.
    const QString byColour = u"SELECT count(*)::text FROM public.rest_prepared_probe WHERE colour = $1"_qs;
    EXPECT_THROW((void)connection.pipeline({PgStatement{byColour, {u"red"_qs}, true},
                                            PgStatement{u"SELECT 1/0"_qs, {}, true}}),
                 PgError);
    EXPECT_EQ(runPrepared(connection, byColour, u"red"_qs), u"1"_qs);

    // One whose preparing fails is not kept: the same text fails the same way again.
    const QString unknown = u"SELECT nope FROM public.rest_prepared_probe WHERE id = $1"_qs;
    for (int i = 0; i < 2; ++i) {
        try {
            (void)runPrepared(connection, unknown, u"1"_qs);
            ADD_FAILURE() << "an unknown column was accepted";
        } catch (const PgError &error) {
            EXPECT_EQ(error.code(), u"42703"_qs);
        }
    }
    connection.execScript(u"DROP TABLE public.rest_prepared_probe"_qs);
}

TEST(RestPreparedStatementsTest, AFullConnectionDropsItsStatementsAndGoesOn)
{
    PgConnection connection(fixtureConninfo());
    for (int i = 0; i < PgConnection::maxPrepared + 20; ++i) {
        const QString sql = u"SELECT ($1::int + %1)::text"_qs.arg(i);
        ASSERT_EQ(runPrepared(connection, sql, u"1"_qs), QString::number(i + 1));
        ASSERT_LE(connection.preparedCount(), PgConnection::maxPrepared);
    }
    EXPECT_EQ(connection.exec(u"SELECT count(*) FROM pg_prepared_statements"_qs).value(0, 0).toLongLong(),
              connection.preparedCount())
        << "every statement the server holds is one the connection knows";
}
