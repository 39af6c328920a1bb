// A note photo that only the cloud holds reaches the plant profile PDF through a signed
// address of the private bucket "note-photo": its owner gets the picture, another user
// and a path the bucket does not hold get none.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "services/export/plant_profile_notes.h"

#include <QNetworkAccessManager>

using hortana::services::loadNotePhoto;
using hortana::services::NotePhotoSources;
using hortana::test::awaitTask;

namespace {

class NotePhotoBucketPdfTest : public hortana::test::CloudClientTest
{
protected:
    static NotePhotoSources sourcesOf(hortana::infrastructure::CloudService &cloud, QNetworkAccessManager &network)
    {
        NotePhotoSources sources;
        sources.network = &network;
        sources.sign = [&cloud](QString bucket, QString path, int seconds) -> QCoro::Task<QString> {
            co_return co_await cloud.createSignedUrl(bucket, path, seconds);
        };
        return sources;
    }
};

TEST_F(NotePhotoBucketPdfTest, TheOwnersPhotoComesThroughASignedAddressAndNobodyElsesDoes)
{
    const auto owner = client();
    const hortana::test::TestUser user = signedInUser(*owner, u"pdf-photo-owner"_qs);
    const auto stranger = client();
    (void)signedInUser(*stranger, u"pdf-photo-stranger"_qs);
    const QString path = user.id + u"/garden1/gp12-malus/apple_"_qs + freshTag() + u".jpg"_qs;
    (void)awaitTask(owner->uploadBinary(u"note-photo"_qs, path, "jpeg bytes of the apple"));

    QNetworkAccessManager network;
    EXPECT_EQ(awaitTask(loadNotePhoto(path, sourcesOf(*owner, network))), QByteArray("jpeg bytes of the apple"));
    EXPECT_EQ(awaitTask(loadNotePhoto(user.id + u"/garden1/none.jpg"_qs, sourcesOf(*owner, network))), std::nullopt);
    EXPECT_EQ(awaitTask(loadNotePhoto(path, sourcesOf(*stranger, network))), std::nullopt);
}

} // namespace
