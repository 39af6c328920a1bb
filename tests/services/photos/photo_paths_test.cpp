// The names photos are filed under: sanitised names, note photo storage paths,
// public addresses, byte sizes as shown, device copy names built from cloud
// ids, the drone references, the plant property icons and the image folders.
#include "services/images/plant_property_icons.h"
#include "services/images/plant_storage_service.h"
#include "services/photos/drone_photo_storage_helper.h"
#include "services/photos/local_files.h"
#include "services/photos/note_photo_paths.h"
#include "services/photos/photo_storage_service.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace hortana::services;

// Pins down the naming rules for photos with tables of inputs and expected texts, creating no
// files along the way. The sanitiser is tested first because its results reappear inside the note
// and drone storage paths built further down. Those paths are what public addresses are joined
// from and what device copy names take their extension from. The tests share no state and can run
// in any order. Because the expected strings are written out in full, a change to the sanitiser
// also shows up in the path tests.
TEST(SvcNotePhotoPathsTest, NamesAreSanitisedForStorage)
{
    // Letters are lower-cased, German umlauts and ß are spelled out, and a run of whitespace
    // becomes one underscore: "Größe", two spaces, "Äpfel" gives "groesse_aepfel". Hyphens,
    // underscores and digits stay, while quotes, dots and slashes drop out. "Ñ" has no spelling
    // and leaves an empty text, so a caller must expect an empty name from non-empty input.
    const std::pair<QString, QString> cases[] = {
        {u"Malus Domestica 'Boskoop'"_qs, u"malus_domestica_boskoop"_qs},
        {u"Größe  Äpfel"_qs, u"groesse_aepfel"_qs},
        {u"Ü\tÖ\nx"_qs, u"ue_oe_x"_qs},
        {QString(), QString()},
        {u"Ñ"_qs, QString()},
        {u"../../etc/passwd"_qs, u"etcpasswd"_qs},
        {u"a-b_c 9"_qs, u"a-b_c_9"_qs},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(sanitizeFileName(input), expected) << input.toStdString();
}

TEST(SvcNotePhotoPathsTest, StoragePathsFileByUserGardenAndGardenPlant)
{
    // The 123 milliseconds are there to show that the stamp stops at whole seconds.
    const QDateTime at(QDate(2025, 3, 7), QTime(14, 5, 9, 123), Qt::UTC);
    // With a garden plant id the Latin name is used twice, in the folder and in the file name. The
    // missing fourth text still leaves its hyphen, hence "malus_domestica-_".
    EXPECT_EQ(generateNotePhotoPath(12, 345, u"Malus domestica"_qs, std::nullopt, u"Mein Garten"_qs, u"u1"_qs, at),
              u"u1/garden12/gp345-malus_domestica/malus_domestica-_20250307T140509.jpg"_qs);
    // Without a garden plant id there is no "gp" folder, and the sanitised garden name starts the
    // file name.
    EXPECT_EQ(generateNotePhotoPath(12, std::nullopt, std::nullopt, std::nullopt, u"Mein Garten"_qs, u"u1"_qs, at),
              u"u1/garden12/mein_garten_20250307T140509.jpg"_qs);
    // The garden name "x" appears nowhere in the result: it counts only when there is no garden
    // plant.
    EXPECT_EQ(generateNotePhotoPath(12, 345, u"Malus domestica"_qs, u"Roter Boskoop"_qs, u"x"_qs, u"u1"_qs, at),
              u"u1/garden12/gp345-malus_domestica/malus_domestica-roter_boskoop_20250307T140509.jpg"_qs);
    // An empty Latin name still takes the garden plant form.
    EXPECT_EQ(generateNotePhotoPath(0, 7, QString(), std::nullopt, u"Unknown Garden"_qs, u"u1"_qs, at),
              u"u1/garden0/gp7-/-_20250307T140509.jpg"_qs);
    // The stamp is UTC whatever zone the time comes in.
    const QDateTime berlin(QDate(2025, 3, 7), QTime(15, 5, 9), QTimeZone("Europe/Berlin"));
    // Berlin is one hour ahead of UTC on 7 March, so 15:05:09 there is stamped 140509.
    EXPECT_EQ(generateNotePhotoPath(1, std::nullopt, std::nullopt, std::nullopt, u"G"_qs, u"u"_qs, berlin),
              u"u/garden1/g_20250307T140509.jpg"_qs);
}

TEST(SvcNotePhotoPathsTest, PublicAddressesJoinTheProjectAndTheStoredPath)
{
    hortana::domain::NotePhoto photo;
    photo.photoPath = u"u1/garden12/a.jpg"_qs;
    // The stored path is appended as it is, so it must not begin with a slash of its own if the
    // address is to keep this form.
    EXPECT_EQ(NotePhotoHelper::getPublicUrl(u"https://project.example"_qs, photo),
              u"https://project.example/storage/v1/object/public/note-photo/u1/garden12/a.jpg"_qs);
}

TEST(SvcNotePhotoPathsTest, ByteCountsReadAsShortTexts)
{
    // Units change at powers of 1024 and carry one decimal, while plain bytes carry none: 1536 /
    // 1024 gives "1.5 KB". A negative count reads as "0 B". GB is the largest unit, so 1024 GB
    // does not roll over into a further one.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0 B"},          {-5, "0 B"},           {1023, "1023 B"},        {1024, "1.0 KB"},
        {1536, "1.5 KB"},    {1048576, "1.0 MB"},   {1073741824, "1.0 GB"},  {1099511627776LL, "1024.0 GB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(formatBytes(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(SvcNotePhotoPathsTest, DeviceCopiesAreNamedAfterTheirIdAndStayInTheirFolder)
{
    struct Case
    {
        const char *id;
        const char *remotePath;
        const char *expected; // empty: refused
    };
    // The extension is taken from the last path segment only: the dot in "garden.12" belongs to a
    // folder, so that row falls back to jpg. An extension with an odd character, as in "j?g",
    // falls back too. Ids that are empty or hold a slash or backslash are refused, but ".."
    // passes, because adding ".jpg" turns it into the plain file name "...jpg".
    const Case cases[] = {
        {"17", "u1/garden12/a.png", "/f/17.png"},
        {"17", "u1/garden12/noextension", "/f/17.jpg"},
        {"17", "u1/garden.12/noextension", "/f/17.jpg"},
        {"17", "u1/x.j?g", "/f/17.jpg"},
        {"17", "", "/f/17.jpg"},
        {"../17", "u1/a.jpg", ""},
        {"..", "u1/a", "/f/...jpg"},
        {"a/b", "u1/a.jpg", ""},
        {"a\\b", "u1/a.jpg", ""},
        {"", "u1/a.jpg", ""},
    };
    for (const Case &c : cases) {
        const auto path = cachedPhotoPath(u"/f"_qs, QString::fromUtf8(c.id), QString::fromUtf8(c.remotePath));
        // An empty expected text starts with the terminating zero, which sends the row to the
        // refusal check. The "(none)" fallback turns an unexpected refusal into a readable
        // mismatch.
        if (*c.expected)
            EXPECT_EQ(path.value_or(u"(none)"_qs), QString::fromUtf8(c.expected)) << c.id << " " << c.remotePath;
        else
            EXPECT_FALSE(path) << c.id;
    }
}

TEST(SvcNotePhotoPathsTest, OnlyPlacesBelowAFolderCountAsInsideIt)
{
    EXPECT_TRUE(isInsideFolder(u"/data/app/drone_photos/a.jpg"_qs, u"/data/app"_qs));
    // The folder itself counts as inside, and a trailing slash on it makes no difference.
    EXPECT_TRUE(isInsideFolder(u"/data/app"_qs, u"/data/app/"_qs));
    // The ".." must be resolved before comparing: this place is really /data/secret.txt, although
    // its text begins with the folder.
    EXPECT_FALSE(isInsideFolder(u"/data/app/../secret.txt"_qs, u"/data/app"_qs));
    // A bare prefix comparison would accept this one, since "/data/application" begins with
    // "/data/app". The match has to end at a path separator.
    EXPECT_FALSE(isInsideFolder(u"/data/application/a.jpg"_qs, u"/data/app"_qs));
    EXPECT_FALSE(isInsideFolder(u"/home/u/a.jpg"_qs, u"/data/app"_qs));
    EXPECT_FALSE(isInsideFolder(QString(), u"/data/app"_qs));
}

TEST(SvcDronePhotoPathsTest, ReferencesAndStoragePaths)
{
    // Unlike a note photo, a drone photo gets no time stamp: the same garden, user and source file
    // name give the same storage path again.
    EXPECT_EQ(DronePhotoStorageHelper::buildStoragePath(7, u"Wald Garten"_qs, u"/pics/DJI_0042.JPG"_qs, u"u1"_qs),
              u"u1/garden7/wald_garten_dji_0042.jpg"_qs);
    // Only the last extension is cut off. "flight.2" then loses its dot in the sanitiser, and the
    // result ends in .jpg although the source was a .tif.
    EXPECT_EQ(DronePhotoStorageHelper::buildStoragePath(7, u"G"_qs, u"/pics/flight.2.tif"_qs, u"u1"_qs),
              u"u1/garden7/g_flight2.jpg"_qs);
    // Storage paths are relative. A leading slash, a drive letter with either kind of slash, or a
    // double backslash marks a local file instead.
    const std::pair<const char *, bool> references[] = {
        {"u1/garden7/x.jpg", true}, {"/home/u/a.jpg", false}, {"C:\\Users\\u\\a.jpg", false},
        {"C:/Users/u/a.jpg", false}, {"\\\\server\\share\\a.jpg", false},
    };
    for (const auto &[reference, storage] : references)
        EXPECT_EQ(DronePhotoStorageHelper::isStoragePath(QString::fromUtf8(reference)), storage) << reference;
}

TEST(SvcPlantImagePathsTest, PropertyIconsAndCategoryLabels)
{
    struct Case
    {
        int level;
        const char *key;
        const char *path;
    };
    // The level becomes part of the file name only for growth rate, moisture and shadow, and 9
    // shows that it is passed through as given. Both moisture keys share the water pictures. Keys
    // are case-sensitive: "overall" gives the star, "Overall" the default picture, as does an
    // empty key.
    const Case cases[] = {
        {2, "tGROWRATE", "assets/images/growrate2.png"},
        {4, "tMOISTMAX", "assets/images/water4.png"},
        {1, "tMOISTMIN", "assets/images/water1.png"},
        {9, "tSHADOWTOLERANCE", "assets/images/shadow9.png"},
        {3, "overall", "assets/images/star.png"},
        {3, "Overall", "assets/images/default.png"},
        {1, "tHEIGHT", "assets/images/heightAvatar.png"},
        {5, "width", "assets/images/heightAvatar.png"},
        {3, "tpollen", "assets/images/honeyicon.png"},
        {3, "kwh_pro_rm", "assets/images/firewoodicon.png"},
        {3, "tFRUITCYCLE", "assets/images/fruitCycle.png"},
        {3, "", "assets/images/default.png"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findPlantIconPath(c.level, QString::fromUtf8(c.key)), QString::fromUtf8(c.path)) << c.key;

    EXPECT_EQ(plantImageCategoryLabel(u"image_blossom_feminine"_qs), u"Blüte ♀"_qs);
    EXPECT_EQ(plantImageCategoryLabel(u"image_bark"_qs), u"Rinde"_qs);
    // A category without a label of its own is shown by its key rather than as an empty text.
    EXPECT_EQ(plantImageCategoryLabel(u"image_other"_qs), u"image_other"_qs);
    const PlantStorageFolder folder{u"image_leaf"_qs, {u"a.jpg"_qs, u"b.jpg"_qs}};
    EXPECT_EQ(folder.count(), 2);
    EXPECT_EQ(folder.label(), u"Blatt"_qs);
}
