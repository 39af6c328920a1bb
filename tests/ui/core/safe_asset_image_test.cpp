// Pictures given as text paths in a real scene: what each kind of path loads,
// how a failed picture falls back, the rating badge and the pictogram frame.
#include "support/picture_server.h"
#include "support/ui_harness.h"

#include "domain/plant/plant.h"
#include "presentation/core/image_sources.h"
#include "services/yield/plant_pictograms.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QImage>
#include <QQuickItem>
#include <utility>
#include <QBuffer>
#include <gtest/gtest.h>

using hortana::presentation::ImageSources;
using hortana::test::PictureServer;
using hortana::test::UiHarness;

namespace {

class SvcSafeAssetImageTest : public ::testing::Test
{
protected:
    QObject *page() const { return ui.window()->property("page").value<QObject *>(); }
    UiHarness ui;
};

} // namespace

TEST(SvcImageSourcesTest, PathsResolveByTheirKind)
{
    ImageSources sources;
    sources.setProjectUrl(u"http://127.0.0.1:5000/"_qs);
    struct Case
    {
        const char *path;
        const char *kind;
        const char *address;
    };
    const Case cases[] = {
        {" https://example.org/a.png ", "web", "https://example.org/a.png"},
        {"assets/images/moneyicon.png", "asset", "qrc:/assets/images/moneyicon.png"},
        // A coded value outside the pictures (an unknown growth rate read as 0) names no asset.
        {"assets/images/growrate0.png", "asset", ""},
        {"user-avatars/u1/me.png", "storage", "http://127.0.0.1:5000/storage/v1/object/public/user-avatars/u1/me.png"},
        // A stored name cannot add a query or leave its bucket.
        {"comment-image/a?b#c.png", "storage",
         "http://127.0.0.1:5000/storage/v1/object/public/comment-image/a%3Fb%23c.png"},
        {"comment-image/../secret", "storage", ""},
    };
    // Asked again, an asset's answer comes from what the first lookup found.
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases) {
            const QString path = QString::fromUtf8(c.path);
            EXPECT_EQ(sources.kindOf(path), QLatin1String(c.kind)) << c.path << " round " << round;
            EXPECT_EQ(sources.resolve(path), QString::fromUtf8(c.address)) << c.path << " round " << round;
        }
    }
    EXPECT_EQ(sources.resolve(u"  "_qs), QString());

    EXPECT_EQ(sources.decodeSize(100, 2), 200);
    EXPECT_EQ(sources.decodeSize(800, 2), 1024) << "capped";
    EXPECT_EQ(sources.decodeSize(0, 2), 0);
    EXPECT_EQ(sources.decodeSize(std::numeric_limits<double>::infinity(), 2), 0);
    EXPECT_EQ(sources.decodeSize(10, 0), 20) << "no ratio reported counts as 2";
}

TEST_F(SvcSafeAssetImageTest, AFailedPictureFallsBackAndNothingShownGivesTheNoImageBox)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    PictureServer server(png);
    const QString goodUrl = server.url();
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"SafeAssetImage"_qs,
                            {{u"path"_qs, u"assets/images/missing.png"_qs}, {u"fallbackPath"_qs, QString()}}, {80, 80}))
        << ui.errors().join(u'\n').toStdString();
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.shows(u"safeImageUnavailable"_qs); }))
        << "a missing asset without a fallback";

    page()->setProperty("fallbackPath", u"assets/images/also-missing.png"_qs);
    page()->setProperty("path", u"assets/images/missing2.png"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return page()->property("usingFallback").toBool(); }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.shows(u"safeImageUnavailable"_qs); }))
        << "the fallback failed too";

    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"SafeAssetImage"_qs, {{u"path"_qs, u"   "_qs}}, {80, 80}));
    EXPECT_TRUE(ui.shows(u"safeImageUnavailable"_qs)) << "nothing to show";

    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"SafeAssetImage"_qs,
                            {{u"path"_qs, u"assets/images/missing.png"_qs}, {u"fallbackPath"_qs, goodUrl}}, {80, 80}));
    QQuickItem *picture = ui.item(u"safeImagePicture"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return picture->property("status").toInt() == 1; })) << "the fallback loads";
    EXPECT_FALSE(ui.shows(u"safeImageUnavailable"_qs));
    EXPECT_EQ(picture->property("sourceSize").toSize().width(), qRound(80 * ui.window()->devicePixelRatio()))
        << "decoded at the screen's pixels of the box";
    EXPECT_FALSE(ui.screenshot(u"safe_asset_image_fallback"_qs).isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty()) << "a missing asset is never asked of the image loader: "
                                       << ui.errors().join(u'\n').toStdString();
}

// Each box is made only while it shows, so one picture goes from the no-image box to the
// loading box to none and back as its path changes.
TEST_F(SvcSafeAssetImageTest, AMissingOrLoadingPictureShowsItsBoxAndALoadedOneNone)
{
    PictureServer server(PictureServer::png(Qt::red));
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"SafeAssetImage"_qs, {{u"path"_qs, u"assets/images/missing.png"_qs}},
                            {80, 80}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *picture = ui.item(u"safeImagePicture"_qs);
    ASSERT_TRUE(picture);
    const auto boxes = [&] {
        return std::pair{ui.shows(u"safeImageLoading"_qs), ui.shows(u"safeImageUnavailable"_qs)};
    };
    EXPECT_EQ(boxes(), std::pair(false, true)) << "a missing asset";

    // A web picture always loads through the network, so it is loading as soon as it is set.
    page()->setProperty("path", server.url());
    EXPECT_EQ(boxes(), std::pair(true, false)) << "loading";
    EXPECT_TRUE(UiHarness::waitFor([&] { return picture->property("status").toInt() == 1; })) << "loaded";
    EXPECT_EQ(boxes(), std::pair(false, false)) << "a loaded picture";

    page()->setProperty("path", u"  "_qs);
    EXPECT_EQ(boxes(), std::pair(false, true)) << "nothing to show";
    page()->setProperty("path", u"assets/images/moneyicon.png"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return picture->property("status").toInt() == 1; }));
    EXPECT_EQ(boxes(), std::pair(false, false)) << "an asset";
}

TEST_F(SvcSafeAssetImageTest, TheRatingBadgeTakesNoSpaceWithoutAPictureAndShrinksLongValues)
{
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"IconWithRating"_qs,
                            {{u"picture"_qs, QString()}, {u"rating"_qs, u"5"_qs}, {u"size"_qs, 400}}, {100, 100}));
    EXPECT_EQ(page()->property("implicitWidth").toDouble(), 0);
    EXPECT_FALSE(page()->property("visible").toBool());

    // A value wider than the picture widens it, up to twice its width, and is cut beyond.
    struct Case
    {
        const char *rating;
        bool fits;
        double width;
    };
    for (const Case c : {Case{"12 €", true, 52}, Case{"12345678901234 €", false, 104}}) {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"IconWithRating"_qs,
                                {{u"picture"_qs, u"assets/images/moneyicon.png"_qs},
                                 {u"rating"_qs, QString::fromUtf8(c.rating)}, {u"size"_qs, 400},
                                 {u"tooltipKey"_qs, u"tECONOMIC_VALUE"_qs}},
                                {52, 52}));
        EXPECT_DOUBLE_EQ(page()->property("implicitWidth").toDouble(), c.width) << c.rating;
        QQuickItem *text = ui.item(u"ratingText"_qs);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->property("lineCount").toInt(), 1) << c.rating;
        const double pointSize = text->property("fontInfo").toMap().value(u"pointSize"_qs).toDouble();
        EXPECT_LT(pointSize, 28) << c.rating << ": shrunk from 0.07 × 400";
        EXPECT_GE(pointSize, 12) << c.rating;
        if (c.fits) {
            EXPECT_LE(text->property("contentWidth").toDouble(), 52.5) << c.rating;
            EXPECT_FALSE(ui.screenshot(u"icon_with_rating"_qs).isEmpty());
        } else {
            EXPECT_EQ(pointSize, 12) << "no smaller than 12 points";
        }
    }
}

TEST_F(SvcSafeAssetImageTest, ThePictogramFramePlacesItsPictures)
{
    hortana::domain::PlantArgs args;
    args.pollination = u"BW"_qs;
    args.blossom_color = u"W"_qs;
    const hortana::domain::Plant plant(1, u"Linde"_qs, u"Tilia cordata"_qs, args);
    const QVariantList pictures = ImageSources::toVariantList(*hortana::services::PlantPictograms::pollinationIcon(plant));
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"PictogramFrame"_qs, {{u"pictures"_qs, pictures}}, {40, 40}))
        << ui.errors().join(u'\n').toStdString();
    QList<QQuickItem *> placed;
    ASSERT_TRUE(UiHarness::waitFor([&] {
        placed.clear();
        // Repeater delegates are visual children of the frame, not its QObject children.
        for (QQuickItem *item : qobject_cast<QQuickItem *>(page())->childItems())
            if (item->objectName() == u"pictogramPicture")
                placed << item;
        return placed.size() == 3;
    }));
    EXPECT_EQ(placed[0]->size(), QSizeF(40, 40)) << "the blossom fills the frame";
    EXPECT_EQ(placed[1]->position(), QPointF(14, 2)) << "the bee in the top-right corner";
    EXPECT_EQ(placed[2]->position(), QPointF(14, 14)) << "the wind in the bottom-right corner";
    EXPECT_NEAR(placed[2]->opacity(), 0.65, 1e-9);
}
