// Who may sign a garden's drone photos: whoever may read the garden signs the objects its
// drone rows name, nobody else; uploads stay under the uploader's own folder and the rows
// stay the owner's to write.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/cloud/cloud_query.h"

using hortana::infrastructure::CloudQuery;
using hortana::infrastructure::CloudService;
using hortana::test::awaitTask;

namespace {

// Signing is tried through real client sessions, while gardens, memberships and layer rows are
// written straight with SQL, so a test can set up a state without going through the rules it is
// about to check. The helpers are static and keep no state; each test creates its own accounts and
// garden.
class GardenDronePhotoReadsTest : public hortana::test::CloudClientTest
{
protected:
    // Folds both outcomes of a refusal, an exception or an empty URL, into false. Since any
    // std::exception counts as a refusal, a false result means little alone; the tests pair it
    // with a true result for the same object or the same client.
    static bool canSign(CloudService &cloud, const QString &path)
    {
        try {
            return !awaitTask(cloud.createSignedUrl(u"note-photo"_qs, path, 3600)).isEmpty();
        } catch (const std::exception &) {
            return false;
        }
    }
    static qint64 gardenOf(const QString &userId, bool isPublic = false)
    {
        // RETURNING id makes the insert answer with the new key, which sqlValue hands back as
        // text. The two-argument arg() fills both placeholders in one pass.
        return sqlValue(u"INSERT INTO gardens (user_id, name, public_visibility) VALUES ('%1', 'Streuobst', '%2') "
                        "RETURNING id"_qs.arg(userId, isPublic ? u"public1_view"_qs : u"private"_qs))
            .toLongLong();
    }
    static void layerRow(qint64 garden, const QString &type, const QString &subtitle)
    {
        // The number goes in first and takes %1, the lowest placeholder; the second arg() then
        // fills %2 and %3 together, so a percent sign inside the type cannot be taken for a
        // placeholder.
        sql(u"INSERT INTO garden_layers (garden_id, type, subtitle) VALUES (%1, '%2', '%3')"_qs.arg(garden).arg(type,
                                                                                                              subtitle));
    }
};

TEST_F(GardenDronePhotoReadsTest, ReadersOfTheGardenSignItsDronePhotosAndNoOneElseDoes)
{
    const auto owner = client();
    const hortana::test::TestUser ownerUser = signedInUser(*owner, u"drone-read-owner"_qs);
    const auto member = client();
    const hortana::test::TestUser memberUser = signedInUser(*member, u"drone-read-member"_qs);
    const auto stranger = client();
    (void)signedInUser(*stranger, u"drone-read-stranger"_qs);

    const qint64 garden = gardenOf(ownerUser.id);
    sql(u"INSERT INTO garden_members (garden_id, user_id, role) VALUES (%1, '%2', 'viewer')"_qs.arg(garden).arg(
        memberUser.id));
    // For garden 7 the drone photo lies at "<owner id>/garden7/Streuobst_flight.jpg". The user id
    // comes first because uploads are tied to the uploader's own folder.
    const QString base = ownerUser.id + u"/garden"_qs + QString::number(garden) + u"/"_qs;
    const QString drone = base + u"Streuobst_flight.jpg"_qs;
    const QString unnamed = base + u"Streuobst_private.jpg"_qs;
    const QString drawn = base + u"Streuobst_sketch.jpg"_qs;
    // All three objects really exist, so a refusal below comes from the access rules and not from
    // a missing file.
    for (const QString &path : {drone, unnamed, drawn})
        (void)awaitTask(owner->uploadBinary(u"note-photo"_qs, path, "jpeg bytes"));
    // Only this path gets a drone row; `unnamed` stays without any row on purpose.
    layerRow(garden, u"drone_image"_qs, drone);
    // A drawn layer's subtitle is a caption, never a grant.
    layerRow(garden, u"polygon"_qs, drawn);

    struct Case
    {
        const char *who;
        CloudService *cloud;
        QString path;
        bool signs;
    };
    // The owner's last case shows that the folder's owner signs without a layer row, so the
    // member's refusal for the same object is about the row and not the object.
    const Case cases[] = {
        {"owner, drone photo", owner.get(), drone, true},
        {"member, drone photo", member.get(), drone, true},
        {"stranger, drone photo", stranger.get(), drone, false},
        {"member, object no row names", member.get(), unnamed, false},
        {"member, object a drawn layer names", member.get(), drawn, false},
        {"owner, own object no row names", owner.get(), unnamed, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(canSign(*c.cloud, c.path), c.signs) << c.who;

    // Reading is all a member gains: no upload into the owner's folder, no layer row.
    EXPECT_ANY_THROW((void)awaitTask(member->uploadBinary(u"note-photo"_qs, base + u"intruder.jpg"_qs, "x")));
    // Were this insert accepted, the member could name any object in a row and so grant themselves
    // its signature. It uses `unnamed` so that the check after it would notice.
    EXPECT_ANY_THROW((void)awaitTask(member->execute(CloudQuery::from(u"garden_layers"_qs)
                                                         .insert({{"garden_id", garden},
                                                                  {"type", "drone_image"},
                                                                  {"subtitle", unnamed.toStdString()}})
                                                         .select())));
    EXPECT_FALSE(canSign(*member, unnamed));
}

TEST_F(GardenDronePhotoReadsTest, APublicGardensDronePhotosAreSignedByAnyoneSignedInUntilTheRowIsGone)
{
    const auto owner = client();
    const hortana::test::TestUser ownerUser = signedInUser(*owner, u"drone-read-public-owner"_qs);
    const auto visitor = client();
    (void)signedInUser(*visitor, u"drone-read-visitor"_qs);
    const qint64 garden = gardenOf(ownerUser.id, true);
    const QString path = ownerUser.id + u"/garden"_qs + QString::number(garden) + u"/Streuobst_public.jpg"_qs;
    (void)awaitTask(owner->uploadBinary(u"note-photo"_qs, path, "jpeg bytes"));
    // The visitor has no garden_members row, so the garden's public visibility together with this
    // row is all that can let them sign.
    layerRow(garden, u"drone_image"_qs, path);
    EXPECT_TRUE(canSign(*visitor, path));

    // Only the row goes; the object stays in the bucket and the garden stays public. The change
    // from true to false therefore hangs on the row alone.
    sql(u"DELETE FROM garden_layers WHERE garden_id = %1"_qs.arg(garden));
    EXPECT_FALSE(canSign(*visitor, path)) << "a deleted row grants nothing";
}

} // namespace
