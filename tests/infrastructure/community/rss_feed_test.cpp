// The news feed: publication dates with their zone applied, the feed's
// charset, missing elements, a failing status, a feed that never comes and one
// still waiting when its source goes.
#include "infrastructure/cloud/scripted_http_server.h"

#include "domain/core/feed_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/datasources/feed/rss_feed_remote_data_source.h"
#include "infrastructure/repositories/feed/rss_feed_repository_impl.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTest>
#include <QTimeZone>

using hortana::infrastructure::RssFeedItemModel;
using hortana::infrastructure::RssFeedRemoteDataSource;
using hortana::infrastructure::RssFeedRepositoryImpl;
using hortana::test::awaitTask;

namespace {

struct LogCapture
{
    QStringList messages;
    hortana::domain::LogSink previous;
    LogCapture()
    {
        previous = hortana::domain::setLogSink(
            [this](const QString &, const QString &message, const QString &, const QString &) { messages.append(message); });
    }
    ~LogCapture() { hortana::domain::setLogSink(previous); }
};

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

QByteArray feed(const QByteArray &items, const QByteArray &declaration = "<?xml version=\"1.0\"?>")
{
    return declaration + "<rss version=\"2.0\"><channel><title>Blog</title>" + items + "</channel></rss>";
}

} // namespace

TEST(RssFeedItemModelTest, DatesAreReadWithTheirZone)
{
    const struct
    {
        QString text;
        QDateTime expected;
    } cases[] = {
        {u"Mon, 14 Dec 2026 10:30:00 +0000"_qs, utc(2026, 12, 14, 10, 30, 0)},
        {u"Mon, 14 Dec 2026 10:30:00 +0100"_qs, utc(2026, 12, 14, 9, 30, 0)},
        {u"Mon, 14 Dec 2026 10:30:00 -0500"_qs, utc(2026, 12, 14, 15, 30, 0)},
        {u"Mon, 14 Dec 2026 10:30:00 GMT"_qs, utc(2026, 12, 14, 10, 30, 0)},
        {u"Mon, 14 Dec 2026 10:30:00 PST"_qs, utc(2026, 12, 14, 18, 30, 0)},
        {u"Mon, 14 Dec 2026 10:30:00"_qs, utc(2026, 12, 14, 10, 30, 0)},
        {u"2026-12-14 10:30:00"_qs, utc(2026, 12, 14, 10, 30, 0)},
    };
    for (const auto &c : cases) {
        const QDateTime parsed = RssFeedItemModel::parseRssDate(c.text);
        EXPECT_EQ(parsed.toUTC(), c.expected) << c.text.toStdString();
        EXPECT_EQ(parsed.timeSpec(), Qt::LocalTime) << c.text.toStdString();
    }
}

TEST(RssFeedItemModelTest, UnreadableOrMissingDatesGiveNowAndTrackNoError)
{
    LogCapture log;
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_GE(RssFeedItemModel::parseRssDate(u"14.12.2026 10:30"_qs), before);
    EXPECT_GE(RssFeedItemModel::parseRssDate(std::nullopt), before);
    // A feed's unreadable date is the feed's fault: a warning in the terminal, never a tracked error.
    EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join(u", "_qs).toStdString();

    const RssFeedItemModel bare = RssFeedItemModel::fromRssItem({});
    EXPECT_EQ(bare.title, u"No title"_qs);
    EXPECT_EQ(bare.link, QString());
    EXPECT_EQ(bare.description, QString());
}

TEST(RssFeedItemModelTest, CharsetFromTheContentTypeElseTheDocument)
{
    // "Grün" in Latin-1 and in UTF-8.
    const QByteArray latin1Item = "<item><title>Gr\xFCn</title></item>";
    const QByteArray utf8Item = "<item><title>Gr\xC3\xBCn</title><link>https://x/1</link></item>";
    const struct
    {
        QByteArray body;
        QString contentType;
    } cases[] = {
        {feed(latin1Item), u"application/rss+xml; charset=ISO-8859-1"_qs},
        {feed(utf8Item), u"application/rss+xml; charset=utf-8"_qs},
        {feed(utf8Item), u"application/rss+xml"_qs}, // nothing declared: UTF-8
        {feed(latin1Item, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), u"text/xml"_qs},
    };
    for (const auto &c : cases) {
        const QList<RssFeedItemModel> items = RssFeedRemoteDataSource::parseFeed(c.body, c.contentType);
        ASSERT_EQ(items.size(), 1) << c.contentType.toStdString();
        EXPECT_EQ(items.first().title, u"Grün"_qs) << c.contentType.toStdString();
    }
    EXPECT_THROW((void)RssFeedRemoteDataSource::parseFeed("<html><body>no</body></html>", u"text/html"_qs),
                 std::exception);
}

TEST(RssFeedRepositoryTest, FeedOverHttpInOrderAndFailuresAsValues)
{
    hortana::test::ScriptedHttpServer server;
    const QByteArray body = feed("<item><title>One</title><pubDate>Mon, 14 Dec 2026 10:30:00 +0100</pubDate>"
                                 "<category>x</category><description>first</description></item>"
                                 "<item><title>Two</title></item>");
    server.answer("GET /feed", 200, body, 0, "application/rss+xml; charset=UTF-8");
    server.answer("GET /gone", 404);
    server.answer("GET /slow", 200, body, 3000, "application/rss+xml");
    QNetworkAccessManager network;
    RssFeedRemoteDataSource source(network, std::chrono::milliseconds(500));
    RssFeedRepositoryImpl repository(source);

    const auto items = awaitTask(repository.getFeedItems(server.url().toString() + u"/feed"_qs));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0).title, u"One"_qs);
    EXPECT_EQ(items->at(0).description, u"first"_qs);
    EXPECT_EQ(items->at(0).publicationDate.toUTC(), utc(2026, 12, 14, 9, 30, 0));
    EXPECT_EQ(items->at(1).title, u"Two"_qs);

    const auto gone = awaitTask(repository.getFeedItems(server.url().toString() + u"/gone"_qs));
    ASSERT_FALSE(gone.has_value());
    EXPECT_THROW((void)awaitTask(source.fetchFeed(server.url().toString() + u"/gone"_qs)), std::runtime_error);
    try {
        (void)awaitTask(source.fetchFeed(server.url().toString() + u"/gone"_qs));
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Failed to load RSS feed: 404");
    }
    // A feed that does not arrive in time is given up instead of waited for.
    EXPECT_FALSE(awaitTask(repository.getFeedItems(server.url().toString() + u"/slow"_qs)).has_value());
}

TEST(RssFeedRepositoryTest, AFetchStillWaitingWhenTheSourceGoesEndsAtOnceAsARequestFailure)
{
    hortana::test::ScriptedHttpServer server;
    server.answer("GET /slow", 200, feed("<item><title>Late</title></item>"), 5000, "application/rss+xml");
    QNetworkAccessManager network;
    auto source = std::make_unique<RssFeedRemoteDataSource>(network);
    RssFeedRepositoryImpl repository(*source);

    struct Outcome
    {
        bool ended = false;
        bool requestFailure = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    const auto token = std::make_shared<int>(0);
    [](RssFeedRepositoryImpl &feeds, QString url, std::shared_ptr<Outcome> seen,
       std::shared_ptr<int> held) -> QCoro::Task<> {
        const auto items = co_await feeds.getFeedItems(std::move(url));
        seen->ended = true;
        seen->requestFailure =
            !items && hortana::domain::isFailure<hortana::domain::FeedRequestFailure>(items.error());
        (void)held;
    }(repository, server.url().toString() + u"/slow"_qs, outcome, token);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));

    // As when the app quits: no event loop turns after this.
    source.reset();
    EXPECT_TRUE(outcome->ended);
    EXPECT_TRUE(outcome->requestFailure);
    EXPECT_EQ(token.use_count(), 1) << "the waiting fetch outlived its source";
}
