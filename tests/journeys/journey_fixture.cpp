// The ground of the journeys.
#include "journeys/journey_fixture.h"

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

} // namespace hortana::test
