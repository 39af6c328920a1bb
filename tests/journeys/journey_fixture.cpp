// The ground of the journeys.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

namespace hortana::test {

JourneyTest::OwnAccount JourneyTest::ownAccount(const QString &label)
{
    OwnAccount account;
    account.user = signedInUser(*client(), label, Json::object());
    account.demoGardenId = sqlValue(u"SELECT seed.demo_garden('%1')"_qs.arg(account.user.id)).toLongLong();
    return account;
}

void JourneyTest::openGardensPage(Journey &journey, const QString &email, const QString &password)
{
    ASSERT_TRUE(journey.signIn(email, password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
}

void JourneyTest::openOwnDemoGarden(Journey &journey)
{
    const OwnAccount account = ownAccount(journey.name());
    openGardensPage(journey, account.user.email, account.user.password);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    // The map takes the garden as it is when it opens: as a gardener waits for the page to
    // show all seven plants of the copy, the journey waits until its plants have arrived.
    QQuickItem *page = journey.ui().item(u"gardenDetailPage"_qs);
    QObject *detail = page ? page->property("pageState").value<QObject *>() : nullptr;
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return detail->property("plantCount").toInt() == 7; }, Journey::stepTimeoutMs))
        << "the garden page counts " << detail->property("plantCount").toInt() << " plants";
}

void JourneyTest::openMapFromGardenPage(Journey &journey, bool narrow)
{
    if (narrow) {
        ASSERT_TRUE(journey.click(u"Map"_qs));
    } else {
        ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
        ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
        ASSERT_TRUE(journey.click(u"Garden map"_qs));
    }
    ASSERT_TRUE(journey.expectPage(u"gardenMapPage"_qs));
}

} // namespace hortana::test
