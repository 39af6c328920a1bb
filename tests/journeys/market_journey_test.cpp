// The market from the sign-in page by clicks and keys only: the community section's Market,
// another user's entry in the list, its page with the contact sheet, the events page whose new
// entry starts as an event, a new entry written in the form, which then stands in the market,
// the community map from the section's rail, where the entries stand by their postal code, and
// the section's Learn, whose promotion hands the shop's page to the desktop.
#include "journeys/journey_fixture.h"
#include "support/map_services_stand_in.h"

#include "app/platform/url_opener.h"

#include <QUuid>

using hortana::test::Journey;

namespace {

class MarketJourney : public hortana::test::JourneyTest
{
protected:
    // The form and the community map find a postal code's place, and the map its street tiles,
    // through the local cloud's map-services stand-in, as an installation's settings name them.
    void SetUp() override
    {
        JourneyTest::SetUp();
        useStandInGeocoder();
        useStandInMapService("HORTANA_OSM_TILE_URL");
    }
    void TearDown() override
    {
        useOwnGeocoder();
        qunsetenv("HORTANA_OSM_TILE_URL");
        JourneyTest::TearDown();
    }
};

} // namespace

TEST_F(MarketJourney, TheMarketShowsAnEntrysPageAndTakesANewEntry)
{
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    const auto other = client();
    const hortana::test::TestUser ida = signedInUser(*other, u"market-journey"_qs);
    sql(u"UPDATE users SET nickname = 'Ida %1' WHERE id = '%2'"_qs.arg(tag, ida.id));
    sql(u"INSERT INTO market_entries (user_id, is_offer, title, description, postal_code, country_code, category) "
        "VALUES ('%1', true, 'Pumpkin seeds %2', 'Seeds of a big orange pumpkin, saved last autumn.', '80331', 'DE', "
        "'seeds')"_qs.arg(ida.id, tag));

    Journey journey(env(), u"market"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"Community"_qs));
    ASSERT_TRUE(journey.expectPage(u"communityPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"Market"_qs));
    ASSERT_TRUE(journey.expectPage(u"marketPage"_qs));
    // Only entries from this postal code on.
    ASSERT_TRUE(journey.type(u"marketPostalCodeFilter"_qs, u"80331"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Pumpkin seeds "_qs + tag));
    journey.screenshot(u"market"_qs);

    ASSERT_TRUE(journey.click(u"Pumpkin seeds "_qs + tag));
    ASSERT_TRUE(journey.expectPage(u"marketEntryDetailPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Seeds of a big orange pumpkin, saved last autumn."_qs));
    ASSERT_TRUE(journey.expectVisible(u"marketEntryAuthor"_qs));
    journey.screenshot(u"entry"_qs);
    ASSERT_TRUE(journey.click(u"marketEntryContact"_qs));
    ASSERT_TRUE(journey.expectPopup(u"genericMessageSheet"_qs));
    journey.screenshot(u"contact"_qs);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.click(u"marketEntryBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"marketPage"_qs));

    // The events page, from the calendar button: its new entry starts as an event.
    ASSERT_TRUE(journey.click(u"marketEventsButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"eventsPage"_qs));
    journey.screenshot(u"events"_qs);
    ASSERT_TRUE(journey.click(u"eventsAddEntry"_qs));
    ASSERT_TRUE(journey.expectPage(u"marketEntryFormPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Event"_qs));
    ASSERT_TRUE(journey.click(u"marketFormBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"eventsPage"_qs));
    ASSERT_TRUE(journey.click(u"eventsBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"marketPage"_qs));

    ASSERT_TRUE(journey.click(u"marketAddEntry"_qs));
    ASSERT_TRUE(journey.expectPage(u"marketEntryFormPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Create entry"_qs));
    ASSERT_TRUE(journey.type(u"marketFormTitle"_qs, u"Comfrey plants "_qs + tag));
    ASSERT_TRUE(journey.type(u"marketFormDescription"_qs, u"Three strong comfrey plants for a guild."_qs));
    ASSERT_TRUE(journey.type(u"marketFormPostalCode"_qs, u"80331"_qs));
    // No category yet: the form says so and stays.
    ASSERT_TRUE(journey.click(u"marketFormSubmit"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Please select a category"_qs));
    ASSERT_TRUE(journey.click(u"marketFormCategory"_qs));
    ASSERT_TRUE(journey.click(u"marketFormCategory_plants"_qs));
    journey.screenshot(u"form"_qs);
    ASSERT_TRUE(journey.click(u"marketFormSubmit"_qs));
    ASSERT_TRUE(journey.expectPage(u"marketPage"_qs));
    ASSERT_TRUE(journey.type(u"marketPostalCodeFilter"_qs, u"80331"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Comfrey plants "_qs + tag, 20000));
    journey.screenshot(u"market-with-new-entry"_qs);

    // The community map, from the section's rail: the entries of 80331 stand at its place.
    ASSERT_TRUE(journey.click(u"Community map"_qs));
    ASSERT_TRUE(journey.expectPage(u"communityMapPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"© OpenStreetMap contributors"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor(
        [&] { return !journey.ui().item(u"communityMapLoading"_qs)->isVisible(); }, 20000));
    EXPECT_NE(journey.ui().item(u"communityMarketMarker_0"_qs), nullptr);
    journey.screenshot(u"community-map"_qs);
    const QString demoId = sqlValue(u"SELECT id FROM auth.users WHERE email = '%1'"_qs.arg(env().demoEmail));
    // The entry is stored at the place the stand-in's postal-code search gives 80331.
    const auto place = hortana::test::MapServicesStandIn::postalCodePoint(u"DE"_qs, u"80331"_qs);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(sqlValue(u"SELECT user_id || ' ' || country_code || ' ' || category || ' ' || "
                       "round(latitude::numeric, 5) || ' ' || round(longitude::numeric, 5) "
                       "FROM market_entries WHERE title = 'Comfrey plants %1'"_qs.arg(tag)),
              u"%1 DE plants %2 %3"_qs.arg(demoId, QString::number(place->x(), 'f', 5), QString::number(place->y(), 'f', 5)));
    sql(u"DELETE FROM market_entries WHERE title = 'Comfrey plants %1'"_qs.arg(tag));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(MarketJourney, TheSectionsLearnPageShowsItsCardsAndOpensTheShop)
{
    QStringList handed;
    hortana::app::UrlOpener::setLauncher([&handed](const QUrl &url) {
        handed << url.toString(QUrl::FullyEncoded);
        return true;
    });
    struct LauncherBack
    {
        ~LauncherBack() { hortana::app::UrlOpener::setLauncher({}); }
    } launcherBack;

    Journey journey(env(), u"learn"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"Community"_qs));
    ASSERT_TRUE(journey.expectPage(u"communityPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"Learn"_qs));
    ASSERT_TRUE(journey.expectPage(u"learnPage"_qs));
    ASSERT_TRUE(journey.expectWhole(u"Video series"_qs));
    ASSERT_TRUE(journey.expectVisible(u"learnNewsletterCard"_qs));
    journey.screenshot(u"learn"_qs);
    ASSERT_TRUE(journey.click(u"learnAdButton"_qs));
    EXPECT_TRUE(hortana::test::UiHarness::waitFor([&] { return !handed.isEmpty(); }));
    EXPECT_EQ(handed, QStringList{journey.run().startup->config().shopUrl});
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
