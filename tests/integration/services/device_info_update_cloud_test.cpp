// The device information a launch records on the user's cloud record.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "services/device/device_info_update.h"

namespace hortana::test {

// Checks the language subtag mapping on its own, then sends one set of device facts through a
// client and reads the users row back with SQL, so the checks see what was stored. The same facts
// object serves the signed-out call, the first signed-in call and a second one with the opt-in
// switched on.
class DeviceInfoUpdateTest : public CloudClientTest
{
};

TEST(DeviceLanguageTest, DeprecatedSubtagsGiveTheirPreferredOnes)
{
    for (const auto &[given, stored] : std::vector<std::pair<QString, QString>>{
             {u"iw"_qs, u"he"_qs}, {u"in"_qs, u"id"_qs}, {u"ji"_qs, u"yi"_qs}, {u"jw"_qs, u"jv"_qs},
             {u"mo"_qs, u"ro"_qs}, {u"de"_qs, u"de"_qs}, {u"IW"_qs, u"he"_qs}, {u"fil"_qs, u"fil"_qs}}) {
        // IW giving he shows that case does not matter, while de and the three-letter fil must
        // come back unchanged.
        EXPECT_EQ(services::preferredLanguageSubtag(given), stored) << given.toStdString();
    }
}

TEST_F(DeviceInfoUpdateTest, WritesTheFactsOfThisInstallationOnlyWithASession)
{
    // Without a session nothing is sent (a request would fail the policy and be logged).
    auto signedOut = client();
    services::DeviceFacts facts;
    facts.deviceInfo["on"] = "Unknown";
    facts.appVersion = u"3.1.0+7"_qs;
    facts.languageCode = u"iw"_qs;
    awaitTask(services::updateDeviceInfoAndPushOptIn(*signedOut, facts));

    auto cloud = client();
    const TestUser user = signedInUser(*cloud, u"device-info"_qs);
    awaitTask(services::updateDeviceInfoAndPushOptIn(*cloud, facts));
    EXPECT_EQ(sqlValue(u"SELECT device_info FROM users WHERE id = '%1'"_qs.arg(user.id)), u"{\"on\":\"Unknown\"}");
    // The opt-in has not been set on the facts yet, so false is expected until the second update.
    EXPECT_EQ(sqlValue(u"SELECT push_opt_in::text FROM users WHERE id = '%1'"_qs.arg(user.id)), u"false");
    EXPECT_EQ(sqlValue(u"SELECT app_version FROM users WHERE id = '%1'"_qs.arg(user.id)), u"3.1.0+7");
    EXPECT_EQ(sqlValue(u"SELECT language_code FROM users WHERE id = '%1'"_qs.arg(user.id)), u"he");
    // The age is measured with the database's own now(), and a minute leaves room for slow calls.
    EXPECT_EQ(sqlValue(u"SELECT (now() - last_seen < interval '1 minute')::text FROM users WHERE id = '%1'"_qs.arg(user.id)),
              u"true");

    facts.pushOptIn = true;
    awaitTask(services::updateDeviceInfoAndPushOptIn(*cloud, facts));
    EXPECT_EQ(sqlValue(u"SELECT push_opt_in::text FROM users WHERE id = '%1'"_qs.arg(user.id)), u"true");
}

} // namespace hortana::test
