// The drone import's file work on real files: JPEG names, the pickers' filters and
// answers, world files placed on a photo (centre, signs, rotation terms, lines that are
// no number, short files), and GPS positions read from EXIF JPEGs written with exiv2.
#include "services/photos/drone_file_helper.h"
#include "support/await_task.h"
#include "support/scripted_file_picker.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using hortana::services::DroneFileHelper;
using hortana::services::FilePicker;
using hortana::test::awaitTask;
using hortana::test::ScriptedFilePicker;

namespace {

// Checks the drone import's helper functions on files written into a temporary directory, so image
// decoding and tag reading work on real data. Small writers create a photo, a text file or a photo
// with GPS tags and return the path, which goes straight to the function under test. File dialogs
// are replaced by a scripted picker, installed before each test and removed after it, whose
// answers are used up in the order they were queued. Most checks are tables that pair an input
// with the expected value, or with nothing when the input must be refused.
class SvcDroneFileHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FilePicker::install(m_picker);
    }
    // The picker is installed through a static function, so it has to be taken out again or it
    // would outlast the test.
    void TearDown() override { FilePicker::install(nullptr); }

    // The format is given explicitly, so the file is a JPEG whatever its name ends in.
    QString photo(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 70));
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }
    // Replaces a file of the same name, which lets a table reuse one name for its cases. The file
    // is closed when the function returns, before the path is used.
    QString text(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // A JPEG with the given EXIF GPS tags (an empty value leaves the tag out).
    QString exifPhoto(const QString &name, const char *lat, const char *latRef, const char *lon, const char *lonRef)
    {
        const QString path = photo(name, 32, 24);
        auto image = Exiv2::ImageFactory::open(path.toStdString());
        // The existing metadata is read first, so the tags below are added to what the photo
        // already has.
        image->readMetadata();
        Exiv2::ExifData &exif = image->exifData();
        // Set in every case, so the photo has EXIF data even where GPS tags are left out.
        exif["Exif.Image.Make"] = "Hortana test";
        if (*lat)
            exif["Exif.GPSInfo.GPSLatitude"] = lat;
        if (*latRef)
            exif["Exif.GPSInfo.GPSLatitudeRef"] = latRef;
        if (*lon)
            exif["Exif.GPSInfo.GPSLongitude"] = lon;
        if (*lonRef)
            exif["Exif.GPSInfo.GPSLongitudeRef"] = lonRef;
        // Until this call the tags exist only in memory.
        image->writeMetadata();
        return path;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<ScriptedFilePicker> m_picker = std::make_shared<ScriptedFilePicker>();
};

} // namespace

TEST_F(SvcDroneFileHelperTest, JpegNamesAreToldByTheirEndingInAnyCase)
{
    for (const char *name : {"DJI_0001.JPG", "a.jpeg", "IMG_0042.JPG", "x.JpEg"})
        EXPECT_TRUE(DroneFileHelper::isJpeg(QString::fromUtf8(name))) << name;
    // The dot is part of the ending, so a bare "jpg" fails, and only the last ending counts, so
    // "a.jpg.txt" fails too.
    for (const char *name : {"a.jpe", "a.png", "jpg", "plan.png", "a.jpg.txt"})
        EXPECT_FALSE(DroneFileHelper::isJpeg(QString::fromUtf8(name))) << name;
}

TEST_F(SvcDroneFileHelperTest, ThePickersAskForBothCasesAndAWorldFileMustEndInLowerCaseWld)
{
    // Queues the answers for the three pickImage() calls below: a file, a cancelled dialog and a
    // failing one. The last two both come back as no file.
    m_picker->pickPath(u"/photos/DJI_0001.JPG"_qs);
    m_picker->cancel();
    m_picker->fail();
    const auto picked = awaitTask(DroneFileHelper::pickImage());
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->path, u"/photos/DJI_0001.JPG"_qs);
    EXPECT_EQ(picked->name, u"DJI_0001.JPG"_qs);
    EXPECT_FALSE(awaitTask(DroneFileHelper::pickImage()));
    EXPECT_FALSE(awaitTask(DroneFileHelper::pickImage()));
    for (const char *pattern : {"*.jpg", "*.jpeg", "*.JPG", "*.JPEG"})
        EXPECT_TRUE(m_picker->filters().first().contains(QString::fromUtf8(pattern))) << pattern;

    // Of the three answers only the first passes: the second ends in upper case, and in the third
    // .wld is not the last ending.
    m_picker->pickPath(u"/photos/ortho.wld"_qs);
    m_picker->pickPath(u"/photos/ORTHO.WLD"_qs);
    m_picker->pickPath(u"/photos/ortho.wld.txt"_qs);
    EXPECT_EQ(awaitTask(DroneFileHelper::pickWldFile()), std::optional<QString>(u"/photos/ortho.wld"_qs));
    EXPECT_FALSE(awaitTask(DroneFileHelper::pickWldFile()));
    EXPECT_FALSE(awaitTask(DroneFileHelper::pickWldFile()));
    EXPECT_TRUE(m_picker->filters().last().contains(u"*.wld"_qs));
}

TEST_F(SvcDroneFileHelperTest, AWorldFilePlacesThePhotoCentreWithItsSignsAndRotation)
{
    // The size matters for the expected centres, which lie 500 pixels across and 400 down from the
    // position in the world file.
    const QString jpeg = photo(u"ortho.jpg"_qs, 1000, 800);
    struct Case
    {
        const char *name;
        QByteArray content;
        double longitude, latitude, scaleX, scaleY;
        bool rotated;
    };
    // The lines are x scale, D, B, y scale, longitude and latitude. North up gives 11 + 500 *
    // 0.000001 = 11.0005 and 48 - 400 * 0.000001 = 47.9996. In the rotated case B adds 400 *
    // 0.0000002 to the longitude, giving 11.00058, and D adds 500 * 0.0000001 to the latitude,
    // giving 47.99965.
    const Case cases[] = {
        {"north up", "0.000001\n0\n0\n-0.000001\n11.0\n48.0\n", 11.0005, 47.9996, 0.000001, -0.000001, false},
        {"rotation terms move the centre", "0.000001\n0.0000001\n0.0000002\n-0.000001\n11.0\n48.0\n", 11.00058,
         47.99965, 0.000001, -0.000001, true},
        {"letters on line 3 count as 0, blanks and CRLF are ignored",
         " 0.000001 \r\n0\r\nabc\r\n-0.000001\r\n11.0\r\n48.0\r\nextra line\r\n", 11.0005, 47.9996, 0.000001, -0.000001,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto placement = DroneFileHelper::extractWldData(text(u"ortho.wld"_qs, c.content), jpeg);
        ASSERT_TRUE(placement);
        EXPECT_NEAR(placement->center.longitude, c.longitude, 1e-9);
        EXPECT_NEAR(placement->center.latitude, c.latitude, 1e-9);
        EXPECT_DOUBLE_EQ(placement->scaleX, c.scaleX);
        EXPECT_DOUBLE_EQ(placement->scaleY, c.scaleY);
        if (!c.rotated) {
            EXPECT_EQ(placement->rotation, 0.0);
        } else {
            // The x axis runs north by D: on a north-up screen that turns it anticlockwise.
            const double expected = std::atan2(-0.0000001, 0.000001 * std::cos(c.latitude * std::numbers::pi / 180));
            // The cosine is there because a degree of longitude is shorter than one of latitude
            // away from the equator. At 48 degrees the angle is atan2(-0.1, 0.669), about -0.148
            // radians or -8.5 degrees.
            EXPECT_NEAR(placement->rotation, expected, 1e-6);
            EXPECT_LT(placement->rotation, 0.0);
        }
    }
}

TEST_F(SvcDroneFileHelperTest, AShortWorldFileOrAPhotoThatDoesNotDecodeGivesNothing)
{
    const QString jpeg = photo(u"ortho.jpg"_qs, 1000, 800);
    // Five lines lack the latitude, and a placement needs six.
    EXPECT_FALSE(DroneFileHelper::extractWldData(text(u"five.wld"_qs, "1\n0\n0\n-1\n11\n"), jpeg));
    EXPECT_FALSE(DroneFileHelper::extractWldData(m_dir.filePath(u"missing.wld"_qs), jpeg));
    const QString six = text(u"six.wld"_qs, "0.000001\n0\n0\n-0.000001\n11.0\n48.0\n");
    // The world file is complete here, so the refusal comes from the photo: without its size there
    // is no centre to compute.
    EXPECT_FALSE(DroneFileHelper::extractWldData(six, text(u"broken.jpg"_qs, "no picture")));
    // Each line is a valid number, but 500 * 1e308 overflows a double, so the centre would not be
    // finite.
    EXPECT_FALSE(DroneFileHelper::extractWldData(text(u"inf.wld"_qs, "1e308\n0\n0\n-1\n1e308\n48\n"), jpeg));
    // Only the head of a huge file is read: six lines behind 4 KiB of blanks are never reached.
    EXPECT_FALSE(DroneFileHelper::extractWldData(
        text(u"padded.wld"_qs, QByteArray(8192, ' ') + "\n0.000001\n0\n0\n-0.000001\n11.0\n48.0\n"), jpeg));
}

TEST_F(SvcDroneFileHelperTest, TheGpsPositionComesFromTheExifTagsOfTheJpeg)
{
    // Degrees, minutes and seconds as one number: 48 + 8/60 + 12.34/3600 is about 48.13676. The
    // seconds are stored as the fraction 1234/100.
    const double north = 48.0 + 8.0 / 60.0 + 12.34 / 3600.0;
    struct Case
    {
        const char *name;
        const char *lat, *latRef, *lon, *lonRef;
        // Latitude first, then longitude, negative for south and west.
        std::optional<std::pair<double, double>> expected;
    };
    // Only a lone S, in either case, turns the latitude negative; the word "South" leaves it
    // positive. A missing tag, a zero denominator or a latitude of 95 refuses the whole position
    // instead of giving half of it.
    const Case cases[] = {
        {"north", "48/1 8/1 1234/100", "N", "11/1 30/1 0/1", "E", std::pair{north, 11.5}},
        {"south", "48/1 8/1 1234/100", "S", "11/1 30/1 0/1", "E", std::pair{-north, 11.5}},
        {"a lower-case s is south", "48/1 8/1 1234/100", "s", "11/1 30/1 0/1", "W", std::pair{-north, -11.5}},
        {"the word South is not", "48/1 8/1 1234/100", "South", "11/1 30/1 0/1", "E", std::pair{north, 11.5}},
        {"latitude without longitude", "48/1 8/1 1234/100", "N", "", "", std::nullopt},
        {"no reference", "48/1 8/1 1234/100", "", "11/1 30/1 0/1", "E", std::nullopt},
        {"a zero denominator is no GPS", "48/0 8/1 1234/100", "N", "11/1 30/1 0/1", "E", std::nullopt},
        {"a latitude beyond 90 is no GPS", "95/1 0/1 0/1", "N", "11/1 30/1 0/1", "E", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto position = DroneFileHelper::extractGpsFromJpeg(exifPhoto(u"gps.jpg"_qs, c.lat, c.latRef, c.lon, c.lonRef));
        // Stops the test on a mismatch, because the comparison below reads both values.
        ASSERT_EQ(position.has_value(), c.expected.has_value());
        if (position) {
            EXPECT_NEAR(position->latitude, c.expected->first, 1e-6);
            EXPECT_NEAR(position->longitude, c.expected->second, 1e-9);
        }
    }
    // A JPEG without GPS tags and a file that is no image both give no position, and neither may
    // throw.
    EXPECT_FALSE(DroneFileHelper::extractGpsFromJpeg(photo(u"plain.jpg"_qs, 16, 16)));
    EXPECT_FALSE(DroneFileHelper::extractGpsFromJpeg(text(u"junk.jpg"_qs, "no picture")));
}

TEST_F(SvcDroneFileHelperTest, DmsTextsReadFractionsDecimalsAndWholeNumbers)
{
    struct Case
    {
        const char *text;
        std::optional<std::array<double, 3>> expected;
    };
    // Brackets and commas only separate the numbers. Missing parts become 0, a fourth number is
    // ignored, and a sign covers its fraction, so -3/2 is -1.5. A decimal stays in its place: 48.5
    // is not split into 48 degrees and 30 minutes.
    const Case cases[] = {
        {"[48, 8, 1234/100]", std::array{48.0, 8.0, 12.34}},
        {"48/1 8/1 1234/100", std::array{48.0, 8.0, 12.34}},
        {"48.5", std::array{48.5, 0.0, 0.0}},
        {"-3/2 7", std::array{-1.5, 7.0, 0.0}},
        {"1 2 3 4", std::array{1.0, 2.0, 3.0}},
        {"none here", std::nullopt},
    };
    // The exact comparison works for 1234/100 as well, because the division rounds to the same
    // double as the literal 12.34.
    for (const Case &c : cases)
        EXPECT_EQ(DroneFileHelper::parseDms(QString::fromUtf8(c.text)), c.expected) << c.text;
}
