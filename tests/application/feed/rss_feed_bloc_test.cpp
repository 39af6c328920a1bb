// The news panel's bloc over the real feed reader and a scripted web server:
// every way a read ends gives its own state, with the exact message.
#include "infrastructure/cloud/scripted_http_server.h"

#include "application/feed/rss_feed_bloc.h"
#include "infrastructure/datasources/feed/rss_feed_remote_data_source.h"
#include "infrastructure/repositories/feed/rss_feed_repository_impl.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

using hortana::application::FetchFeedEvent;
using hortana::application::RssFeedBloc;
using hortana::application::RssFeedError;
using hortana::application::RssFeedInitial;
using hortana::application::RssFeedLoaded;
using hortana::application::RssFeedLoading;
using hortana::application::RssFeedState;
namespace infra = hortana::infrastructure;

namespace {

// The items go in verbatim, so an empty argument still gives a well-formed channel with a title
// and no entries.
QByteArray feed(const QByteArray &items)
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Blog</title>" + items + "</channel></rss>";
}

// A loopback address nobody listens on.
QString deadAddress()
{
    // Listening without a port lets the system pick a free one. The number has to be read before
    // close(), since a closed server reports port 0. A connection to it is then refused at once
    // instead of running into the time limit.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return u"http://127.0.0.1:%1/news"_qs.arg(port);
}

// The members are declared in the order they depend on each other: the source holds the network
// manager, the repository the source, and the bloc the repository. Reordering them would hand out
// references to members not yet built.
struct Reader
{
    QNetworkAccessManager network;
    // 400 ms lies far below the 3000 given for /slow, and far below the 10 s that fetch() waits,
    // so a timeout shows up as a state and not as a hung test.
    infra::RssFeedRemoteDataSource source{network, std::chrono::milliseconds(400)};
    infra::RssFeedRepositoryImpl repository{source};
    // The shared pointer gets a deleter that does nothing, because the repository is a member of
    // Reader and must not be deleted twice. The translator knows one key and returns others
    // unchanged, so a wrong key would be visible in the message.
    RssFeedBloc bloc{std::make_shared<hortana::domain::GetFeed>(
                         std::shared_ptr<hortana::domain::RssFeedRepository>(&repository, [](auto *) {})),
                     [](const QString &key, const QVariantMap &) { return key == u"tFAILED_TO_FETCH_FEED"_qs
                                                                               ? u"Could not fetch the feed:"_qs
                                                                               : key; }};
    QList<RssFeedState> states;
    QObject context;

    Reader()
    {
        // The callback holds this Reader's address and appends to its list, so the Reader has to
        // stay in place while the bloc emits.
        bloc.listen(&context, [this](const RssFeedState &s) { states.append(s); });
    }
    // Sends one fetch and waits until the bloc is done with it.
    RssFeedState fetch(const QString &url)
    {
        // Without clearing first, front() would be a state of an earlier fetch and the loading
        // check would say nothing about this one.
        states.clear();
        bloc.add(FetchFeedEvent{url});
        // qWaitFor keeps the event loop turning, which the network replies and timers need on this
        // thread.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !bloc.isBusy(); }, 10000));
        EXPECT_FALSE(states.isEmpty());
        // The expectation above does not end the function, so front() needs its own guard against
        // an empty list.
        if (!states.isEmpty()) {
            EXPECT_TRUE(std::holds_alternative<RssFeedLoading>(states.front())) << "loading comes first";
        }
        return bloc.state();
    }
};

} // namespace

TEST(RssFeedBlocTest, EachOutcomeOfAReadHasItsState)
{
    hortana::test::ScriptedHttpServer server;
    server.answer("GET /news", 200, feed("<item><title>One</title></item><item><title>Two</title></item>"), 0,
                  "application/rss+xml");
    server.answer("GET /empty", 200, feed(""), 0, "application/rss+xml");
    server.answer("GET /html", 200, "<html><body>not a feed</body></html>", 0, "text/html");
    server.answer("GET /slow", 200, feed("<item><title>Late</title></item>"), 3000, "application/rss+xml");
    server.answer("GET /gone", 404);
    const QString base = server.url().toString();

    Reader reader;
    EXPECT_TRUE(std::holds_alternative<RssFeedInitial>(reader.bloc.state()));

    const RssFeedState news = reader.fetch(base + u"/news"_qs);
    ASSERT_TRUE(std::holds_alternative<RssFeedLoaded>(news));
    // This refers into the local copy of the state, so later fetches with the same reader leave it
    // alone.
    const QList<hortana::domain::RssFeedItem> &items = std::get<RssFeedLoaded>(news).items;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].title, u"One"_qs) << "in the feed's order";

    // A valid feed without entries counts as loaded with an empty list, not as an error.
    const RssFeedState empty = reader.fetch(base + u"/empty"_qs);
    ASSERT_TRUE(std::holds_alternative<RssFeedLoaded>(empty));
    EXPECT_TRUE(std::get<RssFeedLoaded>(empty).items.isEmpty());

    struct Case
    {
        QString url;
        QString message;
    };
    // The same reader runs these one after another, so every case after the first also shows that
    // a fetch works from an error state.
    const QList<Case> failures{
        {base + u"/html"_qs, u"Invalid RSS feed format"_qs},
        {base + u"/slow"_qs, u"Request timed out"_qs},
        {base + u"/gone"_qs, u"An unexpected error occurred"_qs},
    };
    for (const Case &c : failures) {
        const RssFeedState state = reader.fetch(c.url);
        // std::get throws on the wrong alternative, so the test has to stop here if the state is
        // not an error.
        ASSERT_TRUE(std::holds_alternative<RssFeedError>(state)) << c.url.toStdString();
        EXPECT_EQ(std::get<RssFeedError>(state).message, c.message) << c.url.toStdString();
    }

    // A refused connection: the translated lead, a blank and the network's own text.
    const RssFeedState refused = reader.fetch(deadAddress());
    ASSERT_TRUE(std::holds_alternative<RssFeedError>(refused));
    const QString message = std::get<RssFeedError>(refused).message;
    EXPECT_TRUE(message.startsWith(u"Could not fetch the feed: "_qs)) << message.toStdString();
    // The lead alone would already pass the check above. The length shows that some text follows
    // the blank, while its wording is left open because it comes from the network layer.
    EXPECT_GT(message.size(), QString(u"Could not fetch the feed: "_qs).size()) << message.toStdString();
}
