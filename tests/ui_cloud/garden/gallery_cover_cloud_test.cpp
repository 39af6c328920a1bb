// A gallery picture made a garden's cover on the local cloud: the owner's update stores
// the object path and the preference, a stranger's is refused and says so, and the cover
// object may be signed by whoever may read the garden.
#include "infrastructure/preferences/key_value_store.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/garden/gallery_page_state.h"
#include "support/await_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using hortana::presentation::GalleryPageState;

namespace {

// Stores a gallery picture as a garden's cover through the real cloud backend, with different
// accounts, and checks the row, the local preference and who may sign the object. gallery() builds
// a page state for one account and redirects its messages and errors into the fixture's lists;
// storeCover() then does the work under test. The galleries share those lists and one preferences
// store, so the lists are cleared between two attempts. The order of the steps matters: the
// stranger tries while no cover is set, and the garden is made public last.
class GalleryCoverCloudTest : public hortana::test::CloudClientTest
{
protected:
    // A gallery of `path` for `gardenId`, writing through `cloud`.
    std::unique_ptr<GalleryPageState> gallery(std::shared_ptr<hortana::infrastructure::CloudService> cloud,
                                              qint64 gardenId, const QString &path)
    {
        // Starts from the real cloud backend and replaces just the two reporting callbacks, so
        // storing still goes through the cloud and the preferences.
        GalleryPageState::Backend backend = GalleryPageState::cloudBackend(std::move(cloud), preferences);
        backend.message = [this](const QString &key, const QString &) { messages.append(key); };
        backend.error = [this](const QString &message, const QString &) { errors.append(message); };
        // The backend is installed just while the state is constructed and taken out right after.
        // Galleries of different accounts can so exist side by side, and nothing is left for a
        // TearDown to remove.
        GalleryPageState::install(backend);
        auto state = std::make_unique<GalleryPageState>();
        GalleryPageState::install(std::nullopt);
        state->setImageUrls({path});
        state->setGarden({{u"id"_qs, gardenId}});
        return state;
    }
    static bool canSign(hortana::infrastructure::CloudService &cloud, const QString &path)
    {
        // A refusal may come as an exception or as an empty address; both count as not allowed to
        // sign.
        try {
            return !hortana::test::awaitTask(cloud.createSignedUrl(u"note-photo"_qs, path, 3600)).isEmpty();
        } catch (const std::exception &) {
            return false;
        }
    }

    // Has to stand before `preferences`, whose initializer asks it for the file path.
    QTemporaryDir dir;
    std::shared_ptr<hortana::infrastructure::KeyValueStore> preferences =
        std::make_shared<hortana::infrastructure::KeyValueStore>(dir.filePath(u"prefs.json"_qs));
    QStringList messages;
    QStringList errors;
};

} // namespace

TEST_F(GalleryCoverCloudTest, TheOwnerStoresThePathAStrangerIsRefusedAndReadersMaySignTheCover)
{
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> owner = client();
    const hortana::test::TestUser ownerUser = signedInUser(*owner, u"gallery-owner"_qs);
    // RETURNING hands back the new id, so the INSERT can be read like a query.
    const qint64 gardenId =
        sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', 'Hof') RETURNING id"_qs.arg(ownerUser.id)).toLongLong();
    // The object lies in a folder named by the owner's id; for garden 12 the path is the owner's
    // id followed by "/cover-12.jpg".
    const QString path = ownerUser.id + u"/cover-%1.jpg"_qs.arg(gardenId);
    (void)hortana::test::awaitTask(owner->uploadBinary(u"note-photo"_qs, path, QByteArray("\xff\xd8\xff\xd9", 4)));

    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> stranger = client();
    const hortana::test::TestUser strangerUser = signedInUser(*stranger, u"gallery-stranger"_qs);
    auto refused = gallery(stranger, gardenId, path);
    // The stranger goes first, while the garden has no cover, so the empty column and preference
    // below show that the refused attempt wrote nothing.
    EXPECT_FALSE(hortana::test::awaitTask(refused->storeCover()));
    EXPECT_EQ(messages, QStringList{u"tFAILED_SET_COVER"_qs});
    // The stranger may not sign the photo either: that is logged apart.
    EXPECT_TRUE(errors.contains(u"Exception while setting cover image with url: "_qs + path)) << errors.join(u'\n').toStdString();
    // Both galleries write to this same store, so a value left by the stranger would be seen here.
    EXPECT_FALSE(preferences->getString(u"garden_cover_%1"_qs.arg(gardenId)).has_value());
    // coalesce turns NULL into an empty text, which compares equal to a null QString.
    EXPECT_EQ(sqlValue(u"SELECT coalesce(cover_image_url, '') FROM gardens WHERE id = %1"_qs.arg(gardenId)), QString());

    // Drops the stranger's failure message, so that the list can be compared as a whole with the
    // owner's single success.
    messages.clear();
    auto own = gallery(owner, gardenId, path);
    EXPECT_TRUE(hortana::test::awaitTask(own->storeCover()));
    EXPECT_EQ(messages, QStringList{u"tCOVER_SET_SUCCESS"_qs});
    EXPECT_EQ(sqlValue(u"SELECT cover_image_url FROM gardens WHERE id = %1"_qs.arg(gardenId)), path)
        << "the object path, not a signed address";
    // The getter returns an optional; a preference that was not set would compare unequal to the
    // path.
    EXPECT_EQ(preferences->getString(u"garden_cover_%1"_qs.arg(gardenId)), path);

    // Readers of the garden may sign its cover; others may not.
    EXPECT_TRUE(canSign(*owner, path));
    EXPECT_FALSE(canSign(*stranger, path)) << "a private garden's cover stays with its readers";
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> member = client();
    const hortana::test::TestUser memberUser = signedInUser(*member, u"gallery-member"_qs);
    // The viewer role is enough: the member gets no other right before the check.
    sql(u"INSERT INTO garden_members (garden_id, user_id, role) VALUES (%1, '%2', 'viewer')"_qs.arg(gardenId).arg(memberUser.id));
    EXPECT_TRUE(canSign(*member, path));
    // The stranger was refused above and has not become a member since, so the new visibility is
    // what lets the same call succeed.
    sql(u"UPDATE gardens SET public_visibility = 'public1_view' WHERE id = %1"_qs.arg(gardenId));
    EXPECT_TRUE(canSign(*stranger, path)) << "anyone signed in reads a public garden's cover";
    (void)strangerUser;
}
