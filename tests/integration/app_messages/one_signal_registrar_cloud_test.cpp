// The push-subscription id on the user's record: stored once when the device
// has one, nothing without one, and a refused write logged and answered as failed.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/notifications/one_signal_registrar.h"

using namespace hortana;
using Outcome = app::PushIdRegistration::Outcome;

class OneSignalRegistrarCloudTest : public test::CloudClientTest
{
};

TEST_F(OneSignalRegistrarCloudTest, StoresTheDevicesIdOnceAndNothingWithoutOne)
{
    std::shared_ptr<infrastructure::SupabaseCloudService> cloud(client().release());
    const auto me = signedInUser(*cloud, u"push"_qs);
    const auto stored = [&] {
        return sqlValue(u"SELECT array_to_string(one_signal_player_ids, ',') FROM public.users WHERE id = '%1'"_qs.arg(me.id));
    };

    app::OneSignalRegistrar none(cloud);
    EXPECT_EQ(test::awaitTask(none.registerPlayer(me.id)).outcome, Outcome::noSubscription);
    EXPECT_EQ(stored(), u"") << "a desktop without a subscription stores nothing";

    app::OneSignalRegistrar device(cloud, [] { return std::optional<QString>(u"player-1"_qs); });
    EXPECT_EQ(test::awaitTask(device.registerPlayer(me.id)).outcome, Outcome::stored);
    EXPECT_EQ(test::awaitTask(device.registerPlayer(me.id)).outcome, Outcome::alreadyStored);
    EXPECT_EQ(stored(), u"player-1");
    app::OneSignalRegistrar second(cloud, [] { return std::optional<QString>(u"player-2"_qs); });
    EXPECT_EQ(test::awaitTask(second.registerPlayer(me.id)).outcome, Outcome::stored);
    EXPECT_EQ(stored(), u"player-1,player-2");

    // Another user's record is not written, and that is answered, not thrown or called stored.
    auto otherCloud = client();
    const auto other = signedInUser(*otherCloud, u"push-other"_qs);
    app::PushIdRegistration refused;
    EXPECT_NO_THROW(refused = test::awaitTask(second.registerPlayer(other.id)));
    EXPECT_EQ(refused.outcome, Outcome::failed);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(sqlValue(u"SELECT array_to_string(one_signal_player_ids, ',') FROM public.users WHERE id = '%1'"_qs.arg(other.id)),
              u"");
}
