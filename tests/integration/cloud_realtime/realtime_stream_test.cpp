// The cloud client's change streams against the local cloud: two signed-in
// users, changes of one reaching the other as the new current rows, rows the
// policies hide never arriving, filters, a dropped connection, an expired
// and a refreshed token.
#include "integration/cloud_realtime/realtime_fixture.h"

#include <QDateTime>
#include <QTest>

using hortana::infrastructure::ChangeStreamFilter;
using hortana::infrastructure::FilterValue;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::awaitTask;
using hortana::test::StreamRecorder;

namespace {

// Table read by the streams here and written by update(). addNote() takes no table name, so it has
// to insert into this same table or the waits that follow it time out.
const QString notes = u"realtime_test_notes"_qs;

} // namespace

// The tests follow one pattern: open a stream in a StreamRecorder, wait for its first list, write
// through a client, then wait until the latest list has the expected bodies. Without that first
// wait a write could already be part of the initial read, and the test would no longer prove that
// a change was delivered.
class RealtimeStreamClientTest : public hortana::test::RealtimeStreamTest
{
protected:
    // Returns once the cloud has answered the write, not once a stream has seen it, so callers
    // follow it with waitForRows(). The write runs under the rights of `cloud`'s user and is
    // limited to the one id.
    void update(SupabaseCloudService &cloud, qint64 id, Json values)
    {
        (void)awaitTask(cloud.execute(CloudQuery::from(notes).update(std::move(values)).eq(u"id"_qs, id)));
    }

    // Rewrites the session in `store` to carry `accessToken`, as if the service had issued it.
    static void replaceAccessToken(MemorySessionStore &store, const QString &accessToken)
    {
        const QString key = u"cloud-session:127.0.0.1:%1"_qs.arg(QUrl(env().url).port());
        Json session = Json::parse(store.value(key).value().toStdString());
        // Only the token and the expiry change. The rest of the session stays as the sign-in left
        // it, because the tests call refreshSession() on it later.
        session["access_token"] = accessToken.toStdString();
        // The session claims another hour even when the token itself ends in 2 or 3 seconds. The
        // stored expiry thus gives the client no reason to renew early, and the test decides when
        // the refresh happens.
        session["expires_at"] = QDateTime::currentSecsSinceEpoch() + 3600;
        awaitTask(store.write(key, QString::fromStdString(session.dump())));
    }
};

TEST_F(RealtimeStreamClientTest, ChangesOfOneUserReachTheOtherAsTheCurrentRows)
{
    const auto alice = client();
    const auto bob = client();
    (void)signedInUser(*alice, u"rt-alice"_qs);
    (void)signedInUser(*bob, u"rt-bob"_qs);
    const QString topic = freshTopic();

    StreamRecorder watched(bob->stream(notes, {u"id"_qs}, ChangeStreamFilter::eq(u"topic"_qs, topic)));
    // Same client and table as `watched`, but a topic nobody writes to, so any further list here
    // would mean the filter let a foreign change through.
    StreamRecorder elsewhere(bob->stream(notes, {u"id"_qs}, ChangeStreamFilter::eq(u"topic"_qs, freshTopic())));
    ASSERT_TRUE(watched.waitForRows([](const Json &rows) { return rows.empty(); }));
    // Both streams must have given their first list before the first write; the count of exactly
    // one list at the end of the test relies on it.
    ASSERT_TRUE(elsewhere.waitForRows([](const Json &rows) { return rows.empty(); }));

    const qint64 first = addNote(*alice, topic, u"first"_qs, true);
    ASSERT_TRUE(watched.waitForRows([](const Json &rows) { return bodies(rows) == QStringList{u"first"_qs}; }));
    EXPECT_EQ(watched.lists.last()[0]["topic"], topic.toStdString());

    update(*alice, first, Json{{"body", "edited"}});
    ASSERT_TRUE(watched.waitForRows([](const Json &rows) { return bodies(rows) == QStringList{u"edited"_qs}; }));

    // A private note is re-read under bob's rights and never sent; the shared
    // one after it arrives, so the private one had its turn before.
    (void)addNote(*alice, topic, u"hidden"_qs, false);
    const qint64 second = addNote(*alice, topic, u"second"_qs, true);
    ASSERT_TRUE(watched.waitForRows(
        [](const Json &rows) { return bodies(rows) == QStringList{u"edited"_qs, u"second"_qs}; }));

    // A row the policies hide after an update leaves bob's rows.
    update(*alice, first, Json{{"shared", false}});
    // The topic is unchanged and still matches the filter, so only the row policies can account
    // for the note leaving the list.
    ASSERT_TRUE(watched.waitForRows([](const Json &rows) { return bodies(rows) == QStringList{u"second"_qs}; }));

    (void)awaitTask(alice->execute(CloudQuery::from(notes).remove().eq(u"id"_qs, second)));
    // waitForRows() judges the latest list, which held "second" until now, so the empty list from
    // the start of the test cannot satisfy this.
    ASSERT_TRUE(watched.waitForRows([](const Json &rows) { return rows.empty(); }));

    // The waits look at the latest list only; a hidden note that showed up briefly and vanished
    // would slip past them, hence the walk through the whole record.
    for (const Json &rows : watched.lists)
        EXPECT_FALSE(bodies(rows).contains(u"hidden"_qs)) << rows.dump();
    EXPECT_TRUE(watched.errors.isEmpty()) << watched.errors.join(u'\n').toStdString();
    EXPECT_EQ(elsewhere.lists.size(), 1) << "a filtered stream heard another topic's changes";
}

TEST_F(RealtimeStreamClientTest, InFilterFollowsOnlyTheListedRows)
{
    const auto alice = client();
    const auto bob = client();
    (void)signedInUser(*alice, u"rt-in-alice"_qs);
    (void)signedInUser(*bob, u"rt-in-bob"_qs);
    const QString topic = freshTopic();
    const qint64 a = addNote(*alice, topic, u"a"_qs, true);
    const qint64 b = addNote(*alice, topic, u"b"_qs, true);
    const qint64 c = addNote(*alice, topic, u"c"_qs, true);

    // The notes exist before the stream opens and share one topic, so b is missing from the first
    // list purely because its id is not in {a, c}.
    StreamRecorder watched(bob->stream(notes, {u"id"_qs}, ChangeStreamFilter::in(u"id"_qs, {a, c})));
    ASSERT_TRUE(watched.waitForRows([](const Json &rows) { return bodies(rows) == QStringList{u"a"_qs, u"c"_qs}; }));

    update(*alice, b, Json{{"body", "b2"}});
    // b is changed before c on purpose: once "c2" has arrived, the change of b has had its turn,
    // and the loop below can tell that it was left out rather than late.
    update(*alice, c, Json{{"body", "c2"}});
    ASSERT_TRUE(watched.waitForRows([](const Json &rows) { return bodies(rows) == QStringList{u"a"_qs, u"c2"_qs}; }));
    for (const Json &rows : watched.lists)
        EXPECT_FALSE(bodies(rows).contains(u"b2"_qs)) << rows.dump();
}

TEST_F(RealtimeStreamClientTest, DroppedConnectionGivesAbnormalCloseAndResubscribingRecovers)
{
    hortana::test::TcpRelay relay(quint16(QUrl(env().url).port()));
    // Built by hand instead of with client(), because its address must be the relay's port; only
    // traffic that passes the relay can be cut.
    auto cloud = std::make_unique<SupabaseCloudService>(
        hortana::infrastructure::CloudConfig{QUrl(u"http://127.0.0.1:%1"_qs.arg(relay.port())), env().anonKey},
        std::make_unique<MemorySessionStore>());
    awaitTask(cloud->initialize());
    (void)signedInUser(*cloud, u"rt-drop"_qs);
    const QString topic = freshTopic();

    auto first = std::make_unique<StreamRecorder>(cloud->stream(notes, {u"id"_qs}, ChangeStreamFilter::eq(u"topic"_qs, topic)));
    ASSERT_TRUE(first->waitForRows([](const Json &rows) { return rows.empty(); }));
    // Cut only after the first list, so the failure hits an established stream and not one still
    // connecting.
    relay.cutAll();
    ASSERT_TRUE(first->waitForError());
    // 1006 is the WebSocket code for a connection that ended without a close frame, which is what
    // a cut TCP connection looks like.
    EXPECT_TRUE(first->errors.first().contains(u"code: 1006"_qs)) << first->errors.first().toStdString();

    (void)addNote(*cloud, topic, u"after the outage"_qs, true);
    first.reset();
    // The note was written while no working stream was open, so it can only arrive as part of the
    // new stream's current rows.
    StreamRecorder again(cloud->stream(notes, {u"id"_qs}, ChangeStreamFilter::eq(u"topic"_qs, topic)));
    EXPECT_TRUE(again.waitForRows(
        [](const Json &rows) { return bodies(rows) == QStringList{u"after the outage"_qs}; }));
    EXPECT_TRUE(again.errors.isEmpty());
}

TEST_F(RealtimeStreamClientTest, UnreachableCloudGivesHostLookupError)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    // Port 0 let the system pick a free port; closing the listener again leaves a port number that
    // refuses connections.
    closed.close();
    SupabaseCloudService cloud({QUrl(u"http://127.0.0.1:%1"_qs.arg(port)), env().anonKey},
                               std::make_unique<MemorySessionStore>());
    awaitTask(cloud.initialize());
    StreamRecorder stream(cloud.stream(notes, {u"id"_qs}));
    ASSERT_TRUE(stream.waitForError());
    EXPECT_TRUE(stream.errors.first().contains(u"Failed host lookup"_qs)) << stream.errors.first().toStdString();
}

TEST_F(RealtimeStreamClientTest, ExpiredTokenEndsTheStreamAndAFreshOneRecovers)
{
    const auto store = std::make_shared<MemorySessionStore>();
    const QString userId = signedInUser(*client(store), u"rt-expiry"_qs).id;
    // The short token goes into the store before the second client is made, so that client starts
    // with it. Two seconds must cover opening the stream and its first list.
    replaceAccessToken(*store, tokenFor(userId, 2));
    const auto cloud = client(store);
    const QString topic = freshTopic();

    auto expiring = std::make_unique<StreamRecorder>(
        cloud->stream(notes, {u"id"_qs}, ChangeStreamFilter::eq(u"topic"_qs, topic)));
    ASSERT_TRUE(expiring->waitForRows([](const Json &rows) { return rows.empty(); }));
    ASSERT_TRUE(expiring->waitForError());
    EXPECT_TRUE(expiring->errors.first().contains(u"Token has expired"_qs)) << expiring->errors.first().toStdString();

    // A stream opened with the expired token is refused: by the channel join or, when its
    // first read gets there first, by the table read.
    StreamRecorder refused(cloud->stream(notes, {u"id"_qs}));
    ASSERT_TRUE(refused.waitForError());
    EXPECT_TRUE(refused.errors.first().contains(u"Token has expired"_qs)
                || refused.errors.first().contains(u"JWT expired"_qs))
        << refused.errors.first().toStdString();

    (void)awaitTask(cloud->auth().refreshSession());
    expiring.reset();
    StreamRecorder renewed(cloud->stream(notes, {u"id"_qs}, ChangeStreamFilter::eq(u"topic"_qs, topic)));
    ASSERT_TRUE(renewed.waitForRows([](const Json &rows) { return rows.empty(); }));
    (void)addNote(*cloud, topic, u"renewed"_qs, false);
    // The note is not shared, yet it arrives, since writer and reader are the same user here.
    EXPECT_TRUE(renewed.waitForRows([](const Json &rows) { return bodies(rows) == QStringList{u"renewed"_qs}; }));
}

TEST_F(RealtimeStreamClientTest, RefreshedSessionTokenReachesTheOpenChannel)
{
    const auto store = std::make_shared<MemorySessionStore>();
    const QString userId = signedInUser(*client(store), u"rt-refresh"_qs).id;
    replaceAccessToken(*store, tokenFor(userId, 3));
    // Whole seconds on the token, and a second more for the rounding.
    const QDateTime firstTokenEnded = QDateTime::currentDateTimeUtc().addSecs(4);
    const auto cloud = client(store);
    const QString topic = freshTopic();

    StreamRecorder stream(cloud->stream(notes, {u"id"_qs}, ChangeStreamFilter::eq(u"topic"_qs, topic)));
    // The stream has to be open before the refresh; otherwise it would simply start with the new
    // token and prove nothing about a running channel.
    ASSERT_TRUE(stream.waitForRows([](const Json &rows) { return rows.empty(); }));
    (void)awaitTask(cloud->auth().refreshSession());

    // Past the first token's end the channel still delivers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentDateTimeUtc() > firstTokenEnded; }, 15000));
    (void)addNote(*cloud, topic, u"still here"_qs, false);
    EXPECT_TRUE(stream.waitForRows([](const Json &rows) { return bodies(rows) == QStringList{u"still here"_qs}; }));
    // The same wait without a refresh ends in "Token has expired" in the test above, so an empty
    // error list is as much the result as the delivered row.
    EXPECT_TRUE(stream.errors.isEmpty()) << stream.errors.join(u'\n').toStdString();
}
