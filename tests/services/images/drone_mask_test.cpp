// The drone photo colour mask on real picture files: the per-channel threshold and its
// rounding, which colour keys on white, the output as PNG with alpha, undecodable bytes,
// and the cache (shared keys, clamped tolerance with a key of its own, first-in-first-out).
#include "services/images/drone_mask_helper.h"
#include "support/await_task.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hortana::services::DroneMaskHelper;
using hortana::test::awaitTask;

namespace {

class SvcDroneMaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DroneMaskHelper::clearCache();
    }
    void TearDown() override { DroneMaskHelper::clearCache(); }

    // A picture whose pixels are `colors`, left to right, one row.
    QString write(const QString &name, const QList<QColor> &colors, const char *format = "PNG")
    {
        QImage image(int(colors.size()), 1, QImage::Format_RGB32);
        for (int x = 0; x < colors.size(); ++x)
            image.setPixelColor(x, 0, colors.at(x));
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, format, 100));
        return path;
    }
    static QImage decoded(const QByteArray &bytes)
    {
        QImage image;
        EXPECT_TRUE(image.loadFromData(bytes));
        return image;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SvcDroneMaskTest, APixelTurnsTransparentOnlyWhenEveryChannelIsWithinTheThreshold)
{
    struct Case
    {
        const char *name;
        QString color;
        double tolerance;
        QColor pixel;
        bool transparent;
    };
    const Case cases[] = {
        {"grey 26 at the default tolerance (t = 26)", u"black"_qs, 0.1, QColor(26, 26, 26), true},
        {"one channel at 27 stays", u"black"_qs, 0.1, QColor(27, 0, 0), false},
        {"a word naming no colour keys on black", u"purple"_qs, 0.1, QColor(10, 10, 10), true},
        {"white keys on 255", u"white"_qs, 0.1, QColor(229, 240, 255), true},
        {"white does not take black", u"white"_qs, 0.1, QColor(0, 0, 0), false},
        {"tolerance 0 takes only exact black", u"black"_qs, 0.0, QColor(1, 0, 0), false},
        {"tolerance 0 takes exact black", u"black"_qs, 0.0, QColor(0, 0, 0), true},
        {"tolerance above 1 acts as 1", u"black"_qs, 1.5, QColor(255, 255, 255), true},
        {"a negative tolerance acts as 0", u"black"_qs, -0.5, QColor(1, 1, 1), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DroneMaskHelper::clearCache();
        const QString file = write(u"pixel.png"_qs, {c.pixel});
        const QImage out = decoded(awaitTask(DroneMaskHelper::apply(c.color, file, c.tolerance)));
        ASSERT_TRUE(out.hasAlphaChannel());
        EXPECT_EQ(out.pixelColor(0, 0).alpha() == 0, c.transparent);
        // The colour values stay as they were.
        EXPECT_EQ(out.pixelColor(0, 0).red(), c.pixel.red());
    }
}

TEST_F(SvcDroneMaskTest, TheThresholdRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(DroneMaskHelper::threshold(0.1), 26);  // 25.5 → 26
    EXPECT_EQ(DroneMaskHelper::threshold(0.0), 0);
    EXPECT_EQ(DroneMaskHelper::threshold(1.0), 255);
    EXPECT_EQ(DroneMaskHelper::threshold(1.5), 255);
    EXPECT_EQ(DroneMaskHelper::threshold(-1.0), 0);
    EXPECT_EQ(DroneMaskHelper::threshold(0.5), 128);  // 127.5 → 128
}

TEST_F(SvcDroneMaskTest, AJpegPhotoWithABlackBorderComesBackAsPngWithAlpha)
{
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::black);
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 35; ++x)
            photo.setPixelColor(x, y, QColor(40, 160, 60));
    const QString path = m_dir.filePath(u"border.jpg"_qs);
    ASSERT_TRUE(photo.save(path, "JPEG", 95));
    const QByteArray bytes = awaitTask(DroneMaskHelper::apply(u"black"_qs, path, 0.1));
    ASSERT_TRUE(bytes.startsWith("\x89PNG"));
    const QImage out = decoded(bytes);
    ASSERT_TRUE(out.hasAlphaChannel());
    EXPECT_EQ(out.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(out.pixelColor(20, 15).alpha(), 255);
}

TEST_F(SvcDroneMaskTest, NoMaskColourOrUndecodableBytesGiveTheFileItselfAndCacheNothing)
{
    const QString photo = write(u"photo.jpg"_qs, {Qt::black, Qt::white}, "JPEG");
    EXPECT_EQ(awaitTask(DroneMaskHelper::apply(QString(), photo, 0.1)), bytesOf(photo));
    EXPECT_TRUE(DroneMaskHelper::cacheKeys().isEmpty());

    const QString junk = m_dir.filePath(u"junk.jpg"_qs);
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    EXPECT_EQ(awaitTask(DroneMaskHelper::apply(u"black"_qs, junk, 0.1)), QByteArray("not a picture at all"));
    EXPECT_TRUE(DroneMaskHelper::cacheKeys().isEmpty());

    EXPECT_THROW(awaitTask(DroneMaskHelper::apply(u"black"_qs, m_dir.filePath(u"missing.jpg"_qs), 0.1)),
                 std::runtime_error);
}

TEST_F(SvcDroneMaskTest, TolerancesEqualToThreeDecimalsShareAnEntryAndAClampedOneGetsItsOwn)
{
    const QString photo = write(u"photo.png"_qs, {Qt::black});
    const QByteArray first = awaitTask(DroneMaskHelper::apply(u"black"_qs, photo, 0.1));
    const QByteArray again = awaitTask(DroneMaskHelper::apply(u"black"_qs, photo, 0.1004));
    EXPECT_EQ(first, again);
    ASSERT_EQ(DroneMaskHelper::cacheKeys().size(), 1);
    EXPECT_TRUE(DroneMaskHelper::cacheKeys().first().startsWith(photo + u'#'));
    EXPECT_TRUE(DroneMaskHelper::cacheKeys().first().endsWith(u"|black|0.100"_qs));

    const QByteArray clamped = awaitTask(DroneMaskHelper::apply(u"black"_qs, photo, 1.5));
    const QByteArray one = awaitTask(DroneMaskHelper::apply(u"black"_qs, photo, 1.0));
    EXPECT_EQ(clamped, one);
    const QString stem = DroneMaskHelper::cacheKeys().at(0).section(u'|', 0, 0);
    EXPECT_EQ(DroneMaskHelper::cacheKeys(),
              (QStringList{stem + u"|black|0.100"_qs, stem + u"|black|1.500"_qs, stem + u"|black|1.000"_qs}));
}

TEST_F(SvcDroneMaskTest, TheThirteenthKeyEvictsTheFirstEvenRightAfterAHit)
{
    const QString photo = write(u"photo.png"_qs, {Qt::black});
    for (int i = 0; i < DroneMaskHelper::cacheSize; ++i)
        (void)awaitTask(DroneMaskHelper::apply(u"black"_qs, photo, i / 100.0));
    const QString first = DroneMaskHelper::cacheKeys().first();
    ASSERT_TRUE(first.endsWith(u"|0.000"_qs));
    // A hit does not move the entry.
    (void)awaitTask(DroneMaskHelper::apply(u"black"_qs, photo, 0.0));
    EXPECT_EQ(DroneMaskHelper::cacheKeys().first(), first);
    (void)awaitTask(DroneMaskHelper::apply(u"black"_qs, photo, 0.5));
    const QStringList keys = DroneMaskHelper::cacheKeys();
    EXPECT_EQ(keys.size(), DroneMaskHelper::cacheSize);
    EXPECT_FALSE(keys.contains(first));
    EXPECT_TRUE(keys.last().endsWith(u"|0.500"_qs));
}
