// The news panel against the blog feeds of the outside-services stand-in: one card of the
// newest article, the empty feed, a missing feed (told in the tile, logged once), the feed
// by locale and unreadable dates.
#include "application/feed/rss_feed_bloc.h"
#include "domain/usecases/get_feed.h"
#include "home_fixture.h"
#include "infrastructure/datasources/feed/rss_feed_remote_data_source.h"
#include "infrastructure/repositories/feed/rss_feed_repository_impl.h"
#include "presentation/home/news_feed_model.h"
#include "support/captured_logs.h"
#include "support/map_services_stand_in.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::NewsFeedModel;
using test::UiHarness;

namespace {

class NewsFeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standIn.start());
        install(standIn.blogUrl(), u"de"_qs);
    }
    // The installed functions capture this fixture, while the default sources are static and
    // outlive it, so they are cleared before the next test.
    void TearDown() override { NewsFeedModel::setDefaultSources(std::nullopt); }

    void install(const QString &blogUrl, const QString &locale)
    {
        NewsFeedModel::Sources sources;
        sources.blogUrl = blogUrl;
        // Read through the fixture at call time, so the lambda sees whatever localeTag holds then,
        // not a copy made at install.
        sources.localeTag = [this] { return localeTag; };
        localeTag = locale;
        // A lambda cannot capture a member by value. This local copy lets the factory share
        // ownership of the use case without going through the fixture.
        std::shared_ptr<domain::GetFeed> getFeed = this->getFeed;
        // Each call makes a fresh bloc over the same use case. The second argument hands message
        // keys back unchanged and drops their arguments.
        sources.bloc = [getFeed] {
            return std::make_shared<application::RssFeedBloc>(
                getFeed, [](const QString &key, const QVariantMap &) { return key; });
        };
        sources.openUrl = [this](const QString &address) {
            opened.append(address);
            return true;
        };
        NewsFeedModel::setDefaultSources(sources);
    }

    // Call it only after loadPage has succeeded, as the section's object is used without a null
    // check. The page rebuilds its model with each harness, so fetch the pointer again for each
    // one.
    NewsFeedModel *feed(UiHarness &ui)
    {
        return ui.object(u"feedSection"_qs)->property("feed").value<NewsFeedModel *>();
    }

    test::MapServicesStandIn standIn;
    QNetworkAccessManager network;
    // Declaration order matters from here on: each member is built from the one above it, and
    // destruction runs the other way round.
    infrastructure::RssFeedRemoteDataSource source{network};
    infrastructure::RssFeedRepositoryImpl repository{source};
    // The aliasing constructor with an empty owner gives a shared_ptr that points at the
    // repository member without owning it. An ordinary shared_ptr would try to delete a member of
    // the fixture.
    std::shared_ptr<domain::GetFeed> getFeed = std::make_shared<domain::GetFeed>(
        std::shared_ptr<domain::RssFeedRepository>(std::shared_ptr<void>(), &repository));
    QString localeTag;
    QStringList opened;
};

} // namespace

// Tags are matched whole: "de_AT" goes to the app feed like the unknown "fr", not to the German
// one.
TEST(NewsFeedAddressTest, LocaleTagPicksTheFeed)
{
    const struct
    {
        const char *tag, *feed;
    } cases[] = {{"de", "category/de/feed/"}, {"en", "category/en/feed/"}, {"fr", "category/app/feed/"},
                 {"app", "category/app/feed/"}, {"de_AT", "category/app/feed/"}};
    for (const auto &c : cases)
        EXPECT_EQ(NewsFeedModel::feedUrl(u"https://blog.example/"_qs, QString::fromLatin1(c.tag)),
                  u"https://blog.example/"_qs + QString::fromLatin1(c.feed))
            << c.tag;
    EXPECT_EQ(NewsFeedModel::dateText(QDateTime(QDate(2026, 3, 5), QTime(9, 0))), u"Mar 05, 2026"_qs);
}

TEST_F(NewsFeedTest, GermanFeedShowsOnlyItsNewestArticle)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"FeedSection"_qs, {}, {700, 400}))
        << ui.errors().join(u'\n').toStdString();
    NewsFeedModel *model = feed(ui);
    // The feed arrives over HTTP while the event loop runs, so the state is polled for up to ten
    // seconds.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->state() == u"loaded"_qs; }, 10000)) << model->state().toStdString();
    EXPECT_TRUE(model->lastUrl().endsWith(u"/blog/category/de/feed/"_qs));
    EXPECT_EQ(model->itemCount(), 3);
    ASSERT_TRUE(ui.waitForItem(u"feedItemTitle"_qs));
    // The model keeps all three articles; the limit to one card is the view's.
    EXPECT_EQ(ui.items(u"feedItemWidget"_qs).size(), 1) << "one card for the whole feed";
    EXPECT_EQ(ui.item(u"feedItemTitle"_qs)->property("text").toString(), u"Pflanzzeit im Waldgarten"_qs);
    EXPECT_EQ(ui.item(u"feedItemDate"_qs)->property("text").toString(), u"Mar 05, 2026"_qs);
    ui.screenshot(u"home_news_card"_qs);
    ASSERT_TRUE(ui.click(u"feedGoToFeed"_qs));
    // Comparing the whole list also proves that one click opens exactly one address.
    EXPECT_EQ(opened, QStringList{u"https://blog.hortana.example/pflanzzeit-im-waldgarten"_qs});
}

TEST_F(NewsFeedTest, OtherLocalesEmptyFeedsAndUnreadableDates)
{
    {
        // "fr" has no category of its own and falls back to the app feed, which has no articles
        // here. An empty feed still ends in "loaded", not in "error".
        install(standIn.blogUrl(), u"fr"_qs);
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"FeedSection"_qs, {}, {700, 400}));
        NewsFeedModel *model = feed(ui);
        ASSERT_TRUE(UiHarness::waitFor([&] { return model->state() == u"loaded"_qs; }, 10000));
        EXPECT_TRUE(model->lastUrl().endsWith(u"/blog/category/app/feed/"_qs));
        ASSERT_TRUE(ui.waitForItem(u"feedNoArticles"_qs));
        EXPECT_TRUE(ui.item(u"feedNoArticles"_qs)->isVisible());
    }
    {
        install(standIn.blogUrl(), u"en"_qs);
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"FeedSection"_qs, {}, {700, 400}));
        NewsFeedModel *model = feed(ui);
        ASSERT_TRUE(UiHarness::waitFor([&] { return model->state() == u"loaded"_qs; }, 10000));
        // A date that cannot be read is replaced by the present moment. Comparing the formatted
        // text leaves the time of day out.
        EXPECT_EQ(model->firstItem().value(u"date"_qs).toString(), NewsFeedModel::dateText(QDateTime::currentDateTime()));
    }
}

// The home page builds its news panel each time it is shown: a feed that stays out of reach
// is told in each panel, and logged once.
TEST_F(NewsFeedTest, MissingFeedIsToldOnceInEachPanelAndLoggedOnceThenAsksToPull)
{
    install(standIn.baseUrl() + u"/blog/missing/"_qs, u"de"_qs);
    // Declared outside the loop so that it collects the lines of both panels.
    test::CapturedLogs logs;
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"FeedSection"_qs, {}, {700, 400}));
        NewsFeedModel *model = feed(ui);
        // The spy has to be attached before the failure is emitted, so nothing that waits may come
        // between loading the page and this line.
        QSignalSpy failures(model, &NewsFeedModel::failed);
        ASSERT_TRUE(UiHarness::waitFor([&] { return model->state() == u"error"_qs; }, 10000));
        ASSERT_EQ(failures.count(), 1);
        // The signal and the tile carry different texts: the signal has the general error, the
        // tile its own sentence about the news.
        EXPECT_EQ(failures.first().first().toString(), u"An unexpected error occurred"_qs);
        EXPECT_TRUE(ui.item(u"feedError"_qs)->isVisible());
        EXPECT_EQ(ui.item(u"feedError"_qs)->property("text").toString(), u"News could not be loaded"_qs);
        EXPECT_TRUE(ui.item(u"feedPullToRefresh"_qs)->isVisible());
        if (shown == 1)
            ui.screenshot(u"home_news_feed_missing"_qs);
    }
    // Two panels have failed by now, yet a single line is expected, so the record of having logged
    // must outlive one model.
    const QStringList lines = logs.all();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QString &line) { return line.contains(u"The news feed could not be loaded"_qs); }),
              1)
        << lines.join(u'\n').toStdString();
}
