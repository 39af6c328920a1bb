// What the PDFs load: the logo, the banner and every use icon from the app's own
// pictures, and plant photos over HTTP, where nothing but a 200 answer gives bytes and a
// silent host is given up.
#include "infrastructure/cloud/scripted_http_server.h"
#include "services/export/feature_asset_cache.h"
#include "services/pdf/pdf_asset_loader.h"
#include "support/await_task.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <gtest/gtest.h>

namespace pdf = hortana::services::pdf;
using hortana::services::FeatureAssetCache;
using hortana::services::IconGroup;
using hortana::test::ScriptedHttpServer;

namespace {

TEST(PdfAssetLoaderTest, TheLogoAndBannerArePicturesOfTheApp)
{
    const auto logo = pdf::loadPdfLogo();
    ASSERT_TRUE(logo.has_value()) << logo.error().toStdString();
    EXPECT_FALSE(QImage::fromData(*logo).isNull());
    const auto banner = pdf::loadPdfBanner();
    ASSERT_TRUE(banner.has_value()) << banner.error().toStdString();
    const QImage bannerImage = QImage::fromData(*banner);
    ASSERT_FALSE(bannerImage.isNull());
    EXPECT_GT(bannerImage.width(), 2 * bannerImage.height());

    const auto missing = pdf::loadPdfLogo([](const QString &) { return std::nullopt; });
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().contains(u"Hortana_logo.png"_qs));
}

TEST(PdfAssetLoaderTest, EveryIconOfTheTablesIsAPictureOfTheApp)
{
    FeatureAssetCache cache;
    for (IconGroup group : {IconGroup::edible, IconGroup::medicinal, IconGroup::other, IconGroup::poison, IconGroup::rating}) {
        for (const auto &[key, path] : FeatureAssetCache::table(group)) {
            const std::optional<QByteArray> bytes = cache.iconFor(group, key);
            ASSERT_TRUE(bytes.has_value()) << path.toStdString();
            EXPECT_FALSE(QImage::fromData(*bytes).isNull()) << path.toStdString();
        }
    }
}

TEST(PdfAssetLoaderTest, APlantPhotoIsTheBodyOfA200AnswerAndNothingElse)
{
    ScriptedHttpServer server;
    server.answer("GET /photo.jpg", 200, "jpeg bytes", 0, "image/jpeg");
    server.answer("GET /silent.jpg", 200, "late", 60000, "image/jpeg");
    QNetworkAccessManager network;
    const QString base = server.url().toString();

    EXPECT_EQ(hortana::test::awaitTask(pdf::loadPlantImage(network, u""_qs)), std::nullopt);
    EXPECT_TRUE(server.requests().isEmpty());

    EXPECT_EQ(hortana::test::awaitTask(pdf::loadPlantImage(network, base + u"/photo.jpg"_qs)), QByteArray("jpeg bytes"));
    EXPECT_EQ(hortana::test::awaitTask(pdf::loadPlantImage(network, base + u"/gone.jpg"_qs)), std::nullopt);
    // A host that stays silent is given up after the limit (shortened here).
    EXPECT_EQ(hortana::test::awaitTask(pdf::loadPlantImage(network, base + u"/silent.jpg"_qs, 300)), std::nullopt);
    // A host nobody listens on.
    EXPECT_EQ(hortana::test::awaitTask(pdf::loadPlantImage(network, u"http://127.0.0.1:1/photo.jpg"_qs)), std::nullopt);
    EXPECT_EQ(server.requests().size(), 3);
    // A plain GET: no extra headers of ours.
    EXPECT_TRUE(ScriptedHttpServer::header(server.requests().first(), "Authorization").isEmpty());
}

} // namespace
