// The picture of a shared garden from the local cloud's private note-photo bucket: a stored
// photo comes through its signed address, a missing one (404) gives none, so the logo is shared.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "services/sharing/garden_share_helper.h"
#include "support/await_task.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

using hortana::services::GardenShareHelper;

namespace {

class GardenSharePhotoCloudTest : public hortana::test::CloudClientTest
{
};

} // namespace

TEST_F(GardenSharePhotoCloudTest, AStoredPhotoIsFetchedSignedAndAMissingOneGivesNone)
{
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> owner = client();
    const hortana::test::TestUser user = signedInUser(*owner, u"share-owner"_qs);
    const QString path = user.id + u"/share-photo.jpg"_qs;
    const QByteArray jpeg("\xff\xd8\xff\xe0photo\xff\xd9", 11);
    (void)hortana::test::awaitTask(owner->uploadBinary(u"note-photo"_qs, path, jpeg));

    const hortana::services::SignUrl sign = [owner](QString bucket, QString object, int seconds) {
        return owner->createSignedUrl(std::move(bucket), std::move(object), seconds);
    };
    QNetworkAccessManager network;
    const std::optional<QByteArray> stored =
        hortana::test::awaitTask(GardenShareHelper::downloadSigned(sign, network, path));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, jpeg);

    const std::optional<QByteArray> missing =
        hortana::test::awaitTask(GardenShareHelper::downloadSigned(sign, network, user.id + u"/gone.jpg"_qs));
    EXPECT_FALSE(missing.has_value());
}
