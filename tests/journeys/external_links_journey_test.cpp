// Links that leave the app, on a desktop where no browser, mail program or file manager takes
// them: each says so in the snack bar, above any dialog, and offers to copy what it would have
// opened, and the copy lands on the clipboard.
#include "journeys/journey_fixture.h"

#include "app/platform/url_opener.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class ExternalLinksJourney : public hortana::test::JourneyTest
{
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        // As on a desktop without xdg-open: nothing takes a link, whichever machine runs the test.
        hortana::app::UrlOpener::setLauncher([this](const QUrl &url) {
            handed << url.toString(QUrl::FullyEncoded);
            return false;
        });
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        hortana::app::UrlOpener::setLauncher({});
        JourneyTest::TearDown();
    }

    // The snack bar says `message`; its action `copyLabel` puts the link on the clipboard, and
    // the bar then says "Link copied". Gives what the clipboard holds.
    static QString copyFromSnackBar(Journey &journey, const QString &message, const QString &copyLabel)
    {
        // The offer lasts a few seconds: clicked at once, and the screenshot taken after.
        EXPECT_TRUE(journey.expectSnackBar(message));
        EXPECT_TRUE(journey.click(copyLabel));
        EXPECT_TRUE(journey.expectSnackBar(u"Link copied"_qs));
        journey.screenshot(u"copied"_qs);
        return QGuiApplication::clipboard()->text();
    }

    QStringList handed;
};

} // namespace

TEST_F(ExternalLinksJourney, SignInWithGoogleAndAppleOfferTheirLinkToCopy)
{
    Journey journey(env(), u"links-sign-in"_qs);
    ASSERT_TRUE(journey.expectPage(u"signInPage"_qs));
    for (const auto &[button, provider] : {std::pair{u"Sign in with Google"_qs, u"provider=google"_qs},
                                           std::pair{u"Sign in with Apple"_qs, u"provider=apple"_qs}}) {
        SCOPED_TRACE(button.toStdString());
        handed.clear();
        ASSERT_TRUE(journey.click(button));
        const QString copied = copyFromSnackBar(journey, u"No web browser could open the link"_qs, u"Copy link"_qs);
        ASSERT_EQ(handed.size(), 1);
        EXPECT_EQ(copied, handed.first());
        EXPECT_TRUE(copied.contains(provider)) << copied.toStdString();
    }
    EXPECT_TRUE(journey.expectPage(u"signInPage"_qs));
}

TEST_F(ExternalLinksJourney, ReadArticleAndSendByEMailOfferTheirLinkToCopy)
{
    const OwnAccount account = ownAccount(u"links"_qs);
    Journey journey(env(), u"links-home"_qs);
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));

    // A news article: its address goes to the clipboard. The news stand below the market's
    // newest entries, scrolled to as a person does.
    // To the end of the page, at the body's left edge, where no card takes the wheel.
    ASSERT_TRUE(journey.expectPage(u"homeBody"_qs));
    const QQuickItem *body = nullptr;
    ASSERT_TRUE(UiHarness::waitFor([&] { return (body = journey.ui().item(u"homeBody"_qs)) != nullptr; }));
    for (int notch = 0; notch < 12; ++notch)
        (void)journey.wheel(u"homeBody"_qs, -1, QPointF(4, body->height() / 2));
    ASSERT_TRUE(journey.expectWhole(u"Read article"_qs));
    ASSERT_TRUE(journey.click(u"Read article"_qs));
    EXPECT_EQ(copyFromSnackBar(journey, u"No web browser could open the link"_qs, u"Copy link"_qs),
              u"https://blog.hortana.example/planting-time"_qs);

    // A garden shared by e-mail: the message, with the garden's link, goes to the clipboard.
    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.click(u"Share garden"_qs));
    ASSERT_TRUE(journey.expectPopup(u"shareDialog"_qs));
    const QString shared = journey.ui().item(u"shareDialogText"_qs)->property("text").toString();
    ASSERT_FALSE(shared.isEmpty());
    handed.clear();
    ASSERT_TRUE(journey.click(u"shareDialogMail"_qs));
    EXPECT_EQ(copyFromSnackBar(journey, u"No e-mail program could be opened"_qs, u"Copy link"_qs), shared);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_TRUE(handed.first().startsWith(u"mailto:?"_qs)) << handed.first().toStdString();
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(ExternalLinksJourney, TheExportMessagesOpenOffersTheFolderToCopy)
{
    const OwnAccount account = ownAccount(u"links-export"_qs);
    Journey journey(env(), u"links-export"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.click(u"Export garden"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenExportPage"_qs));
    ASSERT_TRUE(journey.click(u"exportPanelGeoJsonHeader"_qs));
    ASSERT_TRUE(journey.click(u"geoJsonExport"_qs));
    // The saved file's message stays above the share dialog that follows, its "Open" within reach.
    ASSERT_TRUE(journey.expectPopup(u"shareDialog"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Open"_qs));
    handed.clear();
    ASSERT_TRUE(journey.click(u"Open"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"No file manager could open the folder"_qs));
    ASSERT_TRUE(journey.click(u"Copy path"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Path copied"_qs));
    journey.screenshot(u"copied"_qs);
    const QString folder = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(QUrl(handed.first()).toLocalFile(), folder);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(ExternalLinksJourney, BuyOnlineWikipediaAndTheShareSheetOfferTheirLinkToCopy)
{
    Journey journey(env(), u"links-plant"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    // The plant of the day's card opens its details, whose first-visit tour a new data folder shows.
    ASSERT_TRUE(journey.click(u"plantCardName"_qs));
    ASSERT_TRUE(journey.expectPage(u"detailsPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    acceptDisclaimer(journey);
    const QString latin = journey.ui().item(u"detailsLatinName"_qs)->property("text").toString();
    ASSERT_FALSE(latin.isEmpty());
    for (const auto &[entry, address] : {std::pair{u"sheetBuyOnline"_qs, u"/search/?queryInput="_qs},
                                         std::pair{u"sheetWiki"_qs, u"/wiki/"_qs}}) {
        SCOPED_TRACE(entry.toStdString());
        ASSERT_TRUE(journey.click(u"detailsMoreButton"_qs));
        ASSERT_TRUE(journey.expectPopup(u"detailsPageBottomSheet"_qs));
        handed.clear();
        ASSERT_TRUE(journey.click(entry));
        const QString copied = copyFromSnackBar(journey, u"No web browser could open the link"_qs, u"Copy link"_qs);
        ASSERT_EQ(handed.size(), 1);
        EXPECT_EQ(copied, handed.first());
        EXPECT_TRUE(copied.contains(address + QString::fromLatin1(QUrl::toPercentEncoding(latin)))) << copied.toStdString();
        journey.key(Qt::Key_Escape);
        ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().openPopupNames().isEmpty(); }));
    }

    // The share sheet: "Copy" says so over the sheet; "Share" with no mail program falls back to
    // the copy of its message, which holds the plant's link.
    ASSERT_TRUE(journey.click(u"detailsMoreButton"_qs));
    ASSERT_TRUE(journey.click(u"sheetShare"_qs));
    ASSERT_TRUE(journey.expectPopup(u"plantShareSheet"_qs));
    const QString link = journey.ui().item(u"shareLink"_qs)->property("text").toString();
    ASSERT_FALSE(link.isEmpty());
    ASSERT_TRUE(journey.click(u"shareCopy"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Link copied"_qs));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(journey.click(u"shareShare"_qs));
    EXPECT_TRUE(copyFromSnackBar(journey, u"No e-mail program could be opened"_qs, u"Copy link"_qs).contains(link));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
