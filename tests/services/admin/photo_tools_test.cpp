// The admins' picture and catalogue rules: a plant's missing values, the review's preset,
// the badge, the fetch lists and the checks of downloaded animal pictures.
#include "services/admin/photo_tools.h"

#include "domain/plant/plant.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace hortana::services;
using hortana::domain::Plant;
using hortana::domain::PlantArgs;

namespace {

Plant plantWith(const std::function<void(PlantArgs &)> &set)
{
    PlantArgs args;
    args.height = 3;
    args.climatezone = u"M"_qs;
    args.overall_rating_zd = 4;
    args.growsize = 2;
    args.frostresistance_min = 5;
    args.frostresistance_max = 8;
    set(args);
    return Plant(7, u"Apfel"_qs, u"Malus domestica"_qs, args);
}

QByteArray encoded(const char *format, QSize size = {4, 4})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(PhotoToolsTest, AttentionListsTheMissingValuesInTheirOrder)
{
    const struct
    {
        const char *what;
        std::function<void(PlantArgs &)> set;
        QString subtitle;
    } cases[] = {
        {"all five",
         [](PlantArgs &a) {
             a.height = 0;
             a.climatezone = u"  "_qs;
             a.overall_rating_zd = std::nullopt;
             a.growsize = 0;
             a.frostresistance_min = 0;
             a.frostresistance_max = 0;
         },
         u"Malus domestica  ·  fehlt: Höhe, Klimazone, Bewertung, Wuchsgröße, Frosthärte"_qs},
        {"only the upper frost value set",
         [](PlantArgs &a) {
             a.frostresistance_min = 0;
             a.frostresistance_max = 7;
         },
         u"Malus domestica  ·  fehlt: "_qs},
        {"only the lower frost value set", [](PlantArgs &a) { a.frostresistance_max = 0; }, u"Malus domestica  ·  fehlt: "_qs},
        {"both frost values unset",
         [](PlantArgs &a) {
             a.frostresistance_min = 0;
             a.frostresistance_max = 0;
         },
         u"Malus domestica  ·  fehlt: Frosthärte"_qs},
        {"a rating of zero is a rating", [](PlantArgs &a) { a.overall_rating_zd = 0; }, u"Malus domestica  ·  fehlt: "_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plantAttentionSubtitle(plantWith(c.set)), c.subtitle) << c.what;
}

TEST(PhotoToolsTest, PresetIsOneOfTheNineCategories)
{
    const std::pair<QString, QString> cases[] = {
        {u"image_leaf"_qs, u"image_leaf"_qs}, {u"image_habitat"_qs, u"image_habitat"_qs},
        {u"leaf"_qs, u"image_user"_qs},       {u""_qs, u"image_user"_qs},
        {u"name; drop"_qs, u"image_user"_qs}, {u"IMAGE_LEAF"_qs, u"image_user"_qs},
    };
    for (const auto &[suggested, preset] : cases)
        EXPECT_EQ(presetImageCategory(suggested), preset) << suggested.toStdString();
}

TEST(PhotoToolsTest, BadgeListsAndHeadings)
{
    for (const auto &[count, badge] : {std::pair{0, u""_qs}, std::pair{-3, u""_qs}, std::pair{1, u"1"_qs},
                                       std::pair{99, u"99"_qs}, std::pair{100, u"99+"_qs}, std::pair{4321, u"99+"_qs}})
        EXPECT_EQ(pendingBadgeText(count), badge) << count;

    QStringList errors;
    for (int i = 1; i <= 30; ++i)
        pushNewest(errors, u"Plant %1: failed"_qs.arg(i));
    ASSERT_EQ(errors.size(), 25);
    EXPECT_EQ(errors.first(), u"Plant 30: failed"_qs);
    EXPECT_EQ(errors.last(), u"Plant 6: failed"_qs);
    EXPECT_EQ(photoFetchErrorHeading(30), u"Fehler (letzte 25 von 30)"_qs);
    EXPECT_EQ(photoFetchErrorHeading(25), u"Fehler (25)"_qs);
    EXPECT_EQ(photoFetchErrorHeading(3), u"Fehler (3)"_qs);
    EXPECT_EQ(photoFetchBatchSize(u"all"_qs), 12);
    EXPECT_EQ(photoFetchBatchSize(u"public"_qs), 40);
}

TEST(PhotoToolsTest, RateLimitWaitsFollowTheHeaderElseGrowSquared)
{
    const struct
    {
        int attempt;
        QByteArray header;
        int ms;
    } cases[] = {{1, "2", 2000}, {3, " 5 ", 5000}, {1, "", 800},     {2, "", 3200},
                 {3, "", 7200},  {4, "", 12800},   {2, "soon", 3200}, {1, "1.5", 800}};
    for (const auto &c : cases)
        EXPECT_EQ(rateLimitDelayMs(c.attempt, c.header), c.ms) << c.attempt << " " << c.header.constData();
}

TEST(PhotoToolsTest, AnimalPicturesAreCheckedByTheirBytes)
{
    const QByteArray png = encoded("PNG");
    const QByteArray jpeg = encoded("JPEG");
    QByteArray big = encoded("PNG");
    big.append(QByteArray(11 * 1024 * 1024, '\0'));
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString extension;
        QString contentType;
        bool refused;
    } cases[] = {
        {"png", png, u"png"_qs, u"image/png"_qs, false},
        {"jpeg", jpeg, u"jpg"_qs, u"image/jpeg"_qs, false},
        {"html page", "<!doctype html><html><body>Not found</body></html>", {}, {}, true},
        {"11 MB", big, {}, {}, true},
        {"cut off png", png.left(png.size() / 2), {}, {}, true},
        {"empty", {}, {}, {}, true},
    };
    for (const auto &c : cases) {
        const AnimalPictureCheck check = checkAnimalPicture(c.bytes);
        EXPECT_EQ(!check.error.isEmpty(), c.refused) << c.what << ": " << check.error.toStdString();
        EXPECT_EQ(check.extension, c.extension) << c.what;
        EXPECT_EQ(check.contentType, c.contentType) << c.what;
    }

    for (const auto &[address, fetchable] :
         {std::pair{u"https://commons.example/card.jpg"_qs, true}, std::pair{u"http://127.0.0.1:8080/a.png"_qs, true},
          std::pair{u"file:///etc/passwd"_qs, false}, std::pair{u"ftp://host/a.png"_qs, false},
          std::pair{u"javascript:alert(1)"_qs, false}, std::pair{u"/animal.png"_qs, false}})
        EXPECT_EQ(isFetchableAddress(address), fetchable) << address.toStdString();
}
