// The ground of the journeys: the fixture's local cloud, and accounts a journey makes for
// itself when it changes data, each with its own copy of the demo garden.
#pragma once

#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/journey.h"

namespace hortana::test {

class JourneyTest : public CloudClientTest
{
protected:
    struct OwnAccount
    {
        TestUser user;
        // The account's "Demo-Waldgarten".
        qint64 demoGardenId = 0;
    };
    // A new confirmed account that needs no onboarding, with its own demo garden, so that a
    // journey that adds or draws changes no row another test reads.
    [[nodiscard]] static OwnAccount ownAccount(const QString &label);
};

} // namespace hortana::test
