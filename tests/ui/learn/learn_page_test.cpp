// The learn page under Xvfb: its three cards stacked below a body of 720 pixels and side by
// side from there, the links its buttons hand to the desktop, a playlist the desktop
// refuses, and the floating player emptied when the page goes, with its host following it.
#include "app/platform/url_opener.h"
#include "presentation/learn/learn_links.h"
#include "presentation/learn/mini_player_controller.h"
#include "support/captured_logs.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::LearnLinks;
using presentation::MiniPlayerController;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// Loads the learn page with made-up links and a launcher that records addresses instead of opening
// them. Links, launcher and mini player are process-wide, so SetUp puts them into a known state
// and TearDown resets them. The layout tests call load first and then bodyWidth, because the
// layout depends on the width of the page's body and not on that of the window.
class LearnPageScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The playlist id contains a space on purpose, so the tests can see that it is encoded.
        LearnLinks::install(LearnLinks::Settings{u"https://shop.example/bundle"_qs, u"https://news.example/signup"_qs,
                                                 u"https://videos.example/"_qs, u"PLgarden 1"_qs});
        app::UrlOpener::setLauncher([this](const QUrl &url) {
            // Fully encoded text keeps the space as %20, which the expected addresses spell out.
            handed << url.toString(QUrl::FullyEncoded);
            // Read when a link is opened, so a test may change the answer at any time before its
            // click.
            return launcherTakes;
        });
        MiniPlayerController::instance().closeAndDispose();
    }
    void TearDown() override
    {
        app::UrlOpener::setLauncher({});
        LearnLinks::install(std::nullopt);
        MiniPlayerController::instance().closeAndDispose();
    }

    // A failed ASSERT in here or in bodyWidth returns from the helper only; the calling test goes
    // on.
    void load(int windowWidth)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Learn"_qs, u"LearnPage"_qs, {}, {windowWidth, 900}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }
    // Resizes the window until the page's body is `width` wide beside whatever navigation the
    // window's width brings.
    void bodyWidth(int width)
    {
        // Corrects the window by the body's difference: a 900 wide window with an 820 wide body
        // and a target of 719 is resized to 799. The navigation may change its own width on the
        // way and leave the body off target, so the step is repeated up to four times.
        for (int attempt = 0; attempt < 4 && body()->width() != width; ++attempt) {
            ui.window()->resize(ui.window()->width() + width - int(body()->width()), ui.window()->height());
            UiHarness::waitFor([&] { return body()->width() == width; }, 2000);
        }
        ASSERT_EQ(body()->width(), width);
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }
    QQuickItem *body() const { return ui.item(u"learnBody"_qs); }
    // Scene coordinates make cards comparable even if they have different parents. A missing item
    // gives an empty rectangle.
    QRectF box(const char *name) const
    {
        QQuickItem *item = ui.item(QString::fromLatin1(name));
        return item ? QRectF(item->mapToScene({0, 0}), item->size()) : QRectF();
    }

    UiHarness ui;
    QStringList handed;
    bool launcherTakes = true;
};

TEST_F(LearnPageScene, BelowSevenHundredTwentyTheCardsStackWithTheVideoLast)
{
    load(900);
    // One pixel below the switch to the side-by-side layout, which the next test loads at exactly
    // 720.
    bodyWidth(719);
    const QRectF ad = box("learnAdCard");
    const QRectF news = box("learnNewsletterCard");
    const QRectF video = box("youtubePlaylistCard");
    // 32 pixels of the body's width stay outside the cards, which leaves 687 for each.
    EXPECT_EQ(ad.width(), 719 - 32);
    EXPECT_EQ(news.width(), ad.width());
    EXPECT_EQ(video.width(), ad.width());
    EXPECT_EQ(ad.left(), video.left());
    EXPECT_EQ(news.top(), ad.bottom() + 16);
    EXPECT_EQ(video.top(), news.bottom() + 24);
    ui.screenshot(u"learn/stacked_719"_qs);
}

TEST_F(LearnPageScene, FromSevenHundredTwentyTheVideoStandsLeftOfTheOtherTwo)
{
    load(1000);
    bodyWidth(720);
    const QRectF ad = box("learnAdCard");
    const QRectF news = box("learnNewsletterCard");
    const QRectF video = box("youtubePlaylistCard");
    EXPECT_EQ(video.top(), ad.top());
    EXPECT_EQ(ad.left(), video.right() + 16);
    // Of the 720, 32 go to the margins and 16 to the gap. The remaining 672 split three to two
    // into 403.2 and 268.8, and the tolerance of one pixel allows for rounding.
    EXPECT_NEAR(video.width(), 1.5 * ad.width(), 1.0) << "three parts beside two";
    EXPECT_NEAR(video.width() + 16 + ad.width(), 720 - 32, 1.0);
    EXPECT_EQ(news.top(), ad.bottom() + 16);
    EXPECT_EQ(news.left(), ad.left());
    ui.screenshot(u"learn/side_by_side_720"_qs);
    // The promotion's picture has loaded: no grey no-image box stands in its place.
    QQuickItem *frame = ui.item(u"learnAdPicture"_qs);
    ASSERT_TRUE(frame);
    QQuickItem *picture = UiHarness::visualChild(frame, u"safeImagePicture"_qs);
    ASSERT_TRUE(picture);
    // 1 is Image.Ready in Qt Quick. Loading can end after the layout is still, so it is polled.
    EXPECT_TRUE(UiHarness::waitFor([&] { return picture->property("status").toInt() == 1; }))
        << "status " << picture->property("status").toInt();
    EXPECT_FALSE(UiHarness::showsChild(frame, u"safeImageUnavailable"_qs));
}

TEST_F(LearnPageScene, TheButtonsHandTheirLinksToTheDesktop)
{
    load(1280);
    ASSERT_TRUE(ui.click(u"learnAdButton"_qs));
    // The newsletter has no separate button here: the card itself takes the click.
    ASSERT_TRUE(ui.click(u"learnNewsletterCard"_qs));
    ASSERT_TRUE(ui.click(u"openOnYoutubeButton"_qs));
    // The addresses are stored in the order of the clicks, which the indexes below rely on.
    ASSERT_TRUE(UiHarness::waitFor([&] { return handed.size() == 3; })) << handed.join(u", ").toStdString();
    EXPECT_EQ(handed[0], u"https://shop.example/bundle"_qs);
    EXPECT_EQ(handed[1], u"https://news.example/signup"_qs);
    EXPECT_EQ(handed[2], u"https://videos.example/playlist?list=PLgarden%201"_qs);
    EXPECT_TRUE(handed[2].endsWith(u"/playlist?list=PLgarden%201"_qs));
}

TEST_F(LearnPageScene, APlaylistTheDesktopRefusesIsOnlyLogged)
{
    launcherTakes = false;
    load(1280);
    // Capturing starts after the page has loaded, so only messages from the click onwards count.
    const test::CapturedLogs logs;
    ASSERT_TRUE(ui.click(u"openOnYoutubeButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return logs.errors().contains(u"Could not launch playlist url"_qs); }));
    EXPECT_TRUE(logs.anyContains(u"https://videos.example/playlist?list=PLgarden%201"_qs));
    // The launcher was asked once: a refusal leads to no second attempt, and no popup tells the
    // user.
    EXPECT_EQ(handed.size(), 1);
    EXPECT_TRUE(ui.openPopupNames().isEmpty());
}

TEST(LearnLinksTest, PlaylistAddressOfTheVideoPlatform)
{
    struct Case
    {
        const char *platform;
        const char *id;
        const char *address;
    };
    // All slashes at the end of the platform address are dropped before the path is added. In the
    // id, "&", "=" and "#" must be escaped, or they would start another parameter or a fragment.
    // An empty id still leaves the parameter in place.
    const Case cases[] = {
        {"https://www.youtube.com", "PL123", "https://www.youtube.com/playlist?list=PL123"},
        {"https://videos.example//", "PL123", "https://videos.example/playlist?list=PL123"},
        {"https://videos.example", "a&b=c#d", "https://videos.example/playlist?list=a%26b%3Dc%23d"},
        {"https://videos.example", "", "https://videos.example/playlist?list="},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LearnLinks::playlistAddress(QString::fromUtf8(c.platform), QString::fromUtf8(c.id)),
                  QString::fromUtf8(c.address));
}

TEST_F(LearnPageScene, LeavingThePageEmptiesTheFloatingPlayerAndItsHostFollowsDrawingNothing)
{
    load(1280);
    QString error;
    // The host is read after the page has been deleted, so it must not be a child of the page.
    QQuickItem *host = statsui::place(ui, "import QtQuick\nimport Hortana.Learn\nGlobalPlayerHost {}\n", &error);
    ASSERT_TRUE(host) << error.toStdString();
    MiniPlayerController &player = MiniPlayerController::instance();
    // The index counts from 0, so 1 selects "v2".
    player.show({u"v1"_qs, u"v2"_qs}, 1);
    EXPECT_TRUE(player.visible());
    EXPECT_EQ(player.currentVideoId(), u"v2"_qs);
    const int rebuildsBefore = host->property("rebuilds").toInt();
    // Attached after show, so it counts only the changes caused by the page going away.
    QSignalSpy changed(&player, &MiniPlayerController::changed);

    QQuickItem *page = ui.item(u"learnPage"_qs);
    ASSERT_TRUE(page);
    // Deleting the item stands for leaving the page; the test itself never calls closeAndDispose,
    // so the emptying has to come from the page's own end.
    delete page;
    ASSERT_TRUE(UiHarness::waitFor([&] { return changed.count() > 0; }));
    EXPECT_EQ(player.currentVideoId(), QString());
    EXPECT_TRUE(player.playlist().isEmpty());
    EXPECT_EQ(player.index(), 0);
    EXPECT_FALSE(player.playing());
    EXPECT_FALSE(player.visible());
    // Exactly one rebuild is expected, so emptying the player must reach the host as a single
    // change and not one for each field.
    EXPECT_EQ(host->property("rebuilds").toInt(), rebuildsBefore + 1);
    EXPECT_EQ(host->width(), 0);
    EXPECT_EQ(host->height(), 0);
    EXPECT_TRUE(host->childItems().isEmpty());
}

} // namespace
