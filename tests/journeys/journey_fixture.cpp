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

} // namespace hortana::test
