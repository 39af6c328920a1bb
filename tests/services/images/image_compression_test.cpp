// Photos re-encoded before upload, on real image files: the sizes each attempt
// encodes at, which attempt of the quality ladder wins, the coarse fallback,
// the fixed conversion for identification and the drone photo limits.
#include "services/images/image_compression_helper.h"
#include "services/images/platform_image_compressor.h"
#include "services/photos/drone_photo_storage_helper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hortana::services::DronePhotoStorageHelper;
using hortana::services::ImageCompressionHelper;
using hortana::services::PlatformImageCompressor;

namespace {

// A smooth picture compresses small, a noisy one large: between them every rung of the ladder can be reached.
QImage picture(int width, int height, bool noisy)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same noise on each run, so the encoded sizes that the tests derive
    // their targets from can be reproduced.
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 holds one 32-bit QRgb per pixel, which is what makes this cast valid.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (noisy)
                line[x] = qRgb(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)));
            else
                line[x] = qRgb(x * 255 / width, y * 255 / height, 128);
        }
    }
    return image;
}

// Asks the reader for the size without decoding the pixels. A missing or unreadable file gives an
// invalid size, so the comparison in the test fails instead of crashing.
QSize sizeOf(const QString &file)
{
    return QImageReader(file).size();
}

class SvcImageCompressionTest : public ::testing::Test
{
protected:
    // Saves the picture into the source folder, apart from the folder the helper writes to. The
    // format comes from the argument and not from the name's ending, and a second call with the
    // same name replaces the file.
    QString write(const QString &name, const QImage &image, const char *format = "PNG")
    {
        const QString path = m_sources.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // A file that cannot be opened is reported as a failure but does not stop the test; the result
    // is then empty.
    QByteArray bytes(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Lists plain files directly in the folder; subfolders and hidden files are not seen.
    QStringList leftInTemp() const { return QDir(m_temp.path()).entryList(QDir::Files); }

    QTemporaryDir m_sources;
    QTemporaryDir m_temp;
    // Must stay declared after m_temp: members are initialised in this order, and the helper takes
    // its path from that folder.
    ImageCompressionHelper m_helper{m_temp.path()};
};

} // namespace

TEST_F(SvcImageCompressionTest, ABigPhotoIsEncodedAt1024By768AndQuality90First)
{
    const QString source = write(u"big.png"_qs, picture(4000, 3000, false));
    const auto result = m_helper.compressUserPhoto(source);
    ASSERT_TRUE(result);
    EXPECT_EQ(sizeOf(*result), QSize(1024, 768));
    EXPECT_LE(QFileInfo(*result).size(), 350 * 1024);
    // The very bytes of the first attempt: 1024 px at quality 90.
    EXPECT_EQ(bytes(*result), PlatformImageCompressor::compressBytesToJpeg(bytes(source), 1024, 1024, 90).value());
    EXPECT_TRUE(QFileInfo(*result).absolutePath() == QFileInfo(m_temp.path()).absoluteFilePath());
}

TEST_F(SvcImageCompressionTest, BoundingBoxesShrinkButNeverEnlarge)
{
    // The height limit comes before the width limit, in the order fittedSize takes them.
    struct Case
    {
        QSize image;
        int maxHeight;
        int maxWidth;
        QSize expected;
    };
    // The shorter side is rounded to the nearest pixel: 3000 × 870 / 4000 = 652.5 becomes 653, and
    // 400 × 327 / 500 = 261.6 becomes 262. The 1080 × 1920 row fits its box exactly and would
    // shrink if height and width were swapped.
    const Case cases[] = {
        {{4000, 3000}, 1024, 1024, {1024, 768}},
        {{4000, 3000}, 870, 870, {870, 653}},
        {{500, 400}, 1024, 1024, {500, 400}},
        {{500, 400}, 327, 327, {327, 262}},
        {{1080, 1920}, 1920, 1080, {1080, 1920}},
        {{3000, 4000}, 1024, 1024, {768, 1024}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlatformImageCompressor::fittedSize(c.image, c.maxHeight, c.maxWidth), c.expected) << c.image.width();
}

TEST_F(SvcImageCompressionTest, ASmallPhotoKeepsItsSizeWhileOnlyTheQualityFalls)
{
    // At 500 × 400 the picture is smaller than the edges of the first three attempts (1024, 870
    // and 739), so only the quality can change the file size.
    const QString source = write(u"small.png"_qs, picture(500, 400, true));
    const QByteArray input = bytes(source);
    const qint64 q90 = PlatformImageCompressor::compressBytesToJpeg(input, 1024, 1024, 90)->size();
    const qint64 q70 = PlatformImageCompressor::compressBytesToJpeg(input, 739, 739, 70)->size();
    ASSERT_GT(q90, q70);
    // A target only the third attempt meets: the first two are re-encoded at the same size.
    const int targetKb = int(q70 / 1024) + 1;
    // The second attempt must miss the rounded-up target, or it would win before the third is
    // reached.
    ASSERT_LT(qint64(targetKb) * 1024, PlatformImageCompressor::compressBytesToJpeg(input, 870, 870, 80)->size());
    const auto result = m_helper.compressImage(source, 1024, targetKb);
    ASSERT_TRUE(result);
    EXPECT_EQ(sizeOf(*result), QSize(500, 400));
    EXPECT_EQ(bytes(*result), PlatformImageCompressor::compressBytesToJpeg(input, 739, 739, 70).value());
}

TEST_F(SvcImageCompressionTest, TheFirstRungUnderTheTargetWins)
{
    // With 1400 pixels the long side exceeds the largest edge, so each rung changes the pixel size
    // as well as the quality.
    const QString source = write(u"noisy.png"_qs, picture(1400, 1050, true));
    const QByteArray input = bytes(source);
    struct Rung
    {
        int edge;
        int quality;
    };
    // Each edge is 0.85 times the one before, cut to whole pixels (1024 gives 870.4, so 870; 870
    // gives 739.5, so 739), while the quality falls by 10.
    const Rung ladder[] = {{1024, 90}, {870, 80}, {739, 70}, {628, 60}, {533, 50}, {453, 40}, {385, 30}, {327, 20}};
    QList<QByteArray> outputs;
    for (const Rung &rung : ladder)
        outputs.append(PlatformImageCompressor::compressBytesToJpeg(input, rung.edge, rung.edge, rung.quality).value());
    // For each rung: a target just at its size is first met there.
    for (int k = 1; k < int(std::size(ladder)); ++k) {
        const qint64 size = outputs[k].size();
        // The target is rounded up to whole KiB, so an earlier rung of nearly the same size may
        // fit it too. That one would then win, and rung k cannot be checked with this target.
        bool earlierFits = false;
        for (int j = 0; j < k; ++j)
            earlierFits = earlierFits || outputs[j].size() <= (size / 1024 + 1) * 1024;
        if (earlierFits)
            continue;
        const auto result = m_helper.compressImage(source, 1024, int(size / 1024) + 1);
        ASSERT_TRUE(result) << k;
        EXPECT_EQ(bytes(*result), outputs[k]) << "rung " << k;
    }
}

TEST_F(SvcImageCompressionTest, AMinimumAboveTheEdgeLeavesTheDecisionToTheFallback)
{
    const QString source = write(u"photo.png"_qs, picture(1200, 900, true));
    const QByteArray fallback = PlatformImageCompressor::compressBytesToJpeg(bytes(source), 600, 600, 10).value();
    // Up to twice the target the coarse 600 px, quality 10 result is taken ...
    const int halfKb = int(fallback.size() / 1024) / 2 + 1;
    ASSERT_LT(qint64(halfKb) * 1024, fallback.size()) << "the fallback must exceed the target itself";
    const auto result = m_helper.compressImage(source, 1024, halfKb, 2000, 300);
    ASSERT_TRUE(result);
    EXPECT_EQ(sizeOf(*result), QSize(600, 450));
    EXPECT_EQ(bytes(*result), fallback);

    // ... beyond that nothing is, and nothing is left in the temporary folder.
    QTemporaryDir emptyTemp;
    const ImageCompressionHelper strict(emptyTemp.path());
    // A quarter of the fallback's size puts the fallback at about four times the target, past the
    // factor of two. The lower bound of 1 keeps the target from becoming 0 for a very small
    // fallback.
    EXPECT_FALSE(strict.compressImage(source, 1024, std::max(1, int(fallback.size() / 1024 / 4)), 2000, 300));
    EXPECT_TRUE(QDir(emptyTemp.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SvcImageCompressionTest, ASmallFileIsCopiedOnlyForALargeEdge)
{
    const QString source = write(u"tiny.jpg"_qs, picture(400, 300, false), "JPEG");
    const auto copied = m_helper.compressImage(source, 2000, 350);
    ASSERT_TRUE(copied);
    EXPECT_EQ(bytes(*copied), bytes(source));
    // With the standard edge the same small file is re-encoded.
    const auto encoded = m_helper.compressUserPhoto(source);
    ASSERT_TRUE(encoded);
    EXPECT_NE(bytes(*encoded), bytes(source));
}

TEST_F(SvcImageCompressionTest, ContentThatIsNoImageGivesNothingOrTheNamedError)
{
    const QString text = m_sources.filePath(u"notes.txt"_qs);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image at all");
    // Closing writes out the buffered text, so the helper finds the content on disk.
    file.close();
    EXPECT_FALSE(m_helper.compressUserPhoto(text));
    EXPECT_FALSE(m_helper.compressUserPhoto(m_sources.filePath(u"missing.png"_qs)));
    // This conversion returns a plain path and has no empty result to give, so it reports failure
    // by throwing. An exception of another type would leave the handler unmatched and fail the
    // test.
    try {
        (void)m_helper.compressImageToJpeg(text);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Failed to compress image.");
    }
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(u", "_qs).toStdString();
}

TEST_F(SvcImageCompressionTest, IdentificationPhotosGoToTheTemporaryFolderUnderTheirName)
{
    const QString source = write(u"leaf.png"_qs, picture(2048, 1536, false));
    const QString result = m_helper.compressImageToJpeg(source);
    // The ending is added to the whole source name, extension included, so leaf.png and leaf.jpg
    // would not share one result.
    EXPECT_EQ(result, QDir(m_temp.path()).filePath(u"leaf.png_compressed.jpg"_qs));
    EXPECT_EQ(sizeOf(result), QSize(1024, 768));
}

TEST_F(SvcImageCompressionTest, DronePhotosAreAtMost1920PixelsAndOneMebibyte)
{
    struct Case
    {
        QSize image;
        QSize expected;
    };
    // 4000 × 3000 is scaled by 1920 / 4000 = 0.48 to 1920 × 1440. The other two already have a
    // long side of at most 1920, upright or not, and keep their size.
    const Case cases[] = {{{4000, 3000}, {1920, 1440}}, {{1600, 1200}, {1600, 1200}}, {{1080, 1920}, {1080, 1920}}};
    for (const Case &c : cases) {
        const QString source = write(u"drone.png"_qs, picture(c.image.width(), c.image.height(), false));
        // The folder "out" does not exist at first, so the call has to create it; from the second
        // case on it has to replace the file already there.
        const QString target = m_temp.filePath(u"out/drone_1.jpg"_qs);
        const auto result = DronePhotoStorageHelper::compressForUpload(source, target);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, target);
        EXPECT_EQ(sizeOf(target), c.expected) << c.image.width();
        EXPECT_LE(QFileInfo(target).size(), DronePhotoStorageHelper::maxUploadBytes);
        // A smooth photo fits at the first quality.
        EXPECT_EQ(bytes(target),
                  PlatformImageCompressor::compressBytesToJpeg(bytes(source), c.expected.height(), c.expected.width(), 88)
                      .value());
    }
}

TEST_F(SvcImageCompressionTest, ANoisyDronePhotoTakesTheFirstQualityUnderTheLimitElseQuality30)
{
    const QString source = write(u"noise.png"_qs, picture(2600, 1950, true));
    const QByteArray input = bytes(source);
    // Rebuilds the expected choice: the loop stops at the first quality within the limit, and if
    // none fits, the output of quality 30 remains here.
    QByteArray expected;
    for (const int quality : {88, 80, 70, 60, 50, 40, 30}) {
        expected = PlatformImageCompressor::compressBytesToJpeg(input, 1440, 1920, quality).value();
        if (expected.size() <= DronePhotoStorageHelper::maxUploadBytes)
            break;
    }
    // The noise must push the first quality over the limit, or the ladder is not tried.
    ASSERT_GT(PlatformImageCompressor::compressBytesToJpeg(input, 1440, 1920, 88)->size(),
              DronePhotoStorageHelper::maxUploadBytes);
    const QString target = m_temp.filePath(u"drone_noise.jpg"_qs);
    ASSERT_TRUE(DronePhotoStorageHelper::compressForUpload(source, target));
    EXPECT_EQ(bytes(target), expected);
    EXPECT_EQ(sizeOf(target), QSize(1920, 1440));

    // Begins with the two bytes that open a JPEG but holds no picture, so a check of the first
    // bytes alone would accept it. The call must give nothing and create no target.
    const QString broken = m_sources.filePath(u"broken.jpg"_qs);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xff\xd8 truncated");
    file.close();
    EXPECT_FALSE(DronePhotoStorageHelper::compressForUpload(broken, m_temp.filePath(u"never.jpg"_qs)));
    EXPECT_FALSE(QFileInfo::exists(m_temp.filePath(u"never.jpg"_qs)));
}
