// Failures of the cloud client: an unreachable cloud is the socket error that
// callers search for, and nothing a query carries runs as SQL.
#include "integration/cloud_client/cloud_client_fixture.h"

#include <QTcpServer>

using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::CloudError;
using hortana::infrastructure::CloudServiceError;
using hortana::infrastructure::CloudSocketError;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::awaitTask;

class ClientErrorsTest : public hortana::test::CloudClientTest
{
};

TEST_F(ClientErrorsTest, UnreachableCloudIsAFailedHostLookup)
{
    // A port that was free a moment ago: nothing listens there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();

    const QString addresses[] = {u"http://no-such-host.invalid"_qs, u"http://127.0.0.1:%1"_qs.arg(closedPort)};
    for (const QString &address : addresses) {
        SupabaseCloudService cloud(CloudConfig{QUrl(address), u"key"_qs, 5000}, std::make_unique<MemorySessionStore>());
        awaitTask(cloud.initialize());
        try {
            (void)awaitTask(cloud.list(CloudQuery::from(u"gardens"_qs)));
            ADD_FAILURE() << address.toStdString() << " answered";
        } catch (const CloudSocketError &error) {
            EXPECT_TRUE(error.text().contains(u"Failed host lookup"_qs)) << error.what();
        }
        // The auth endpoints fail the same way, and leave no session behind.
        EXPECT_THROW((void)awaitTask(cloud.auth().signInWithPassword(u"a@b.c"_qs, u"secret1"_qs)), CloudSocketError);
        EXPECT_FALSE(cloud.auth().currentSession());
    }
}

TEST_F(ClientErrorsTest, SqlInAQueryIsRefusedOrTakenLiterally)
{
    const auto service = serviceClient();
    const QString countItems = u"SELECT count(*) FROM client_test_items"_qs;
    const QString before = sqlValue(countItems);
    const auto items = [] { return CloudQuery::from(u"client_test_items"_qs); };
    const QString drop = u"1; DROP TABLE client_test_items; --"_qs;

    // In a value: a literal that matches nothing (or the one row that holds it).
    EXPECT_EQ(awaitTask(service->list(items().eq(u"name"_qs, drop))), Json::array());
    EXPECT_EQ(awaitTask(service->list(items().in(u"name"_qs, {drop, u"') OR 1=1 --"_qs}))), Json::array());
    EXPECT_EQ(awaitTask(service->list(items().eq(u"note"_qs, u"it's; DROP TABLE client_test_items; --"_qs).select(u"id"_qs))),
              (Json::array({{{"id", 7}}})));
    EXPECT_EQ(awaitTask(service->list(items().ilike(u"name"_qs, u"%' OR '1'='1"_qs))), Json::array());

    // In a name: refused.
    const CloudQuery refused[] = {
        items().eq(u"name = name OR true; DROP TABLE client_test_items; --"_qs, 1),
        items().select(u"name, (SELECT 1)"_qs),
        items().select(u"id,name);DROP TABLE client_test_items;--"_qs),
        items().order(u"id; DROP TABLE client_test_items"_qs),
        items().orFilter(u"id.eq.1) OR (true"_qs),
        items().filter(u"name"_qs, u"= 'x' OR true --"_qs, u"x"_qs),
        CloudQuery::from(u"client_test_items; DROP TABLE client_test_items"_qs),
        CloudQuery::from(u"client_test_items\" WHERE true; --"_qs),
        CloudQuery::rpc(u"client_test_add(1,2); DROP TABLE client_test_items; --"_qs),
    };
    for (const CloudQuery &query : refused) {
        try {
            const Json rows = awaitTask(service->list(query));
            // A server may also read a strange name as a quoted identifier that
            // does not exist; what it must not do is run it.
            ADD_FAILURE() << "answered " << rows.dump();
        } catch (const CloudServiceError &error) {
            EXPECT_GE(error.httpStatus(), 400) << error.what();
        }
    }
    EXPECT_EQ(sqlValue(countItems), before);
}
