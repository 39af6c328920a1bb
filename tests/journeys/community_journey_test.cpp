// The community from the sign-in page by clicks and keys only: the rail's Community, the
// search for a public garden, its card and the card's popup, and from there the public
// garden's page, its satellite map and its share sheet.
#include "journeys/journey_fixture.h"

#include <QQuickItem>
#include <QUuid>

using hortana::test::Journey;

namespace {

class CommunityJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(CommunityJourney, ASearchedGardensCardOpensItsPopupAndThePublicGardenPage)
{
    // A public garden of another user, named so only this journey finds it.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const auto owner = client();
    const hortana::test::TestUser ida = signedInUser(*owner, u"community-journey"_qs);
    sql(u"UPDATE users SET nickname = 'ida%1' WHERE id = '%2'"_qs.arg(tag, ida.id));
    // Shared with its boundary, so its page offers the map.
    const qint64 id = sqlValue(u"INSERT INTO gardens (user_id, name, public_visibility, show_owner, postal_code, geo_data) "
                               "VALUES ('%1', 'Waldgarten %2', 'public4_geodata', true, '10115', "
                               "'{\"points\": [{\"coordinates\": [13.4000, 52.5200]}, {\"coordinates\": [13.4003, 52.5200]}, "
                               "{\"coordinates\": [13.4003, 52.5202]}]}') RETURNING id"_qs.arg(ida.id, tag))
                          .toLongLong();

    Journey journey(env(), u"community"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"Community"_qs));
    ASSERT_TRUE(journey.expectPage(u"communityPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    journey.screenshot(u"overview"_qs);

    ASSERT_TRUE(journey.type(u"communitySearchField"_qs, tag));
    const QString card = u"communityGardenCard_%1"_qs.arg(id);
    ASSERT_TRUE(journey.expectVisible(card));
    journey.screenshot(u"search"_qs);
    ASSERT_TRUE(journey.click(card));
    ASSERT_TRUE(journey.expectPopup(u"communityGardenPopup"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Waldgarten "_qs + tag));
    ASSERT_TRUE(journey.expectVisible(u"from ida%1 in 10115"_qs.arg(tag)));
    journey.screenshot(u"popup"_qs);

    ASSERT_TRUE(journey.click(u"popupOpenPage"_qs));
    ASSERT_TRUE(journey.expectPage(u"publicGardenPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"publicGardenName"_qs));
    ASSERT_TRUE(journey.expectVisible(u"from ida%1"_qs.arg(tag)));
    ASSERT_TRUE(journey.expectVisible(u"10115"_qs));
    journey.screenshot(u"public-garden"_qs);

    ASSERT_TRUE(journey.click(u"publicGardenViewOnMap"_qs));
    ASSERT_TRUE(journey.expectPage(u"publicGardenMapPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Garden map – Waldgarten "_qs + tag));
    journey.screenshot(u"public-garden-map"_qs);
    ASSERT_TRUE(journey.click(u"publicGardenMapBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"publicGardenPage"_qs));

    ASSERT_TRUE(journey.click(u"publicGardenShare"_qs));
    ASSERT_TRUE(journey.expectPopup(u"publicGardenShareSheet"_qs));
    ASSERT_TRUE(journey.expectVisible(u"shareGardenQrCode"_qs));
    journey.screenshot(u"public-garden-share"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
