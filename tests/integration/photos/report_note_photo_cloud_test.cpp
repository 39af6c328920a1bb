// Where a garden report finds a note photo, against a local web server and the local
// cloud: web addresses by their scheme, files only in the app's folders (any other path is
// a storage path), the private bucket through a signed address, then the app's assets, and
// nothing past a transport failure, the size cap or the asset folder.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/cloud/scripted_http_server.h"
#include "services/export/note_photo_loader.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

using hortana::services::loadReportNotePhoto;
using hortana::services::NotePhotoSources;
using hortana::test::awaitTask;
using hortana::test::ScriptedHttpServer;

namespace {

class ReportNotePhotoCloudTest : public hortana::test::CloudClientTest
{
};

TEST_F(ReportNotePhotoCloudTest, EachPathIsLookedForInItsOrderOfPlaces)
{
    const auto owner = client();
    const hortana::test::TestUser user = signedInUser(*owner, u"report-photo-owner"_qs);
    const QString stored = user.id + u"/garden3/gp12-malus/apple_"_qs + freshTag() + u".jpg"_qs;
    (void)awaitTask(owner->uploadBinary(u"note-photo"_qs, stored, "bucket photo"));

    ScriptedHttpServer web;
    web.answer("GET /web.jpg", 200, "web photo", 0, "image/jpeg");
    web.answer("GET /huge.jpg", 200, QByteArray(2 * 1024 * 1024 + 1, 'x'), 0, "image/jpeg");
    const QString base = web.url().toString();

    QTemporaryDir data;
    QTemporaryDir elsewhere;
    for (const auto &[path, bytes] : {std::pair{data.filePath(u"inside.jpg"_qs), QByteArray("own photo")},
                                      std::pair{elsewhere.filePath(u"outside.jpg"_qs), QByteArray("someone else's")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    QStringList signedPaths;
    QNetworkAccessManager network;
    NotePhotoSources sources;
    sources.network = &network;
    sources.localFolders = {data.path()};
    sources.maxBytes = 2 * 1024 * 1024;
    sources.sign = [&](QString bucket, QString path, int seconds) -> QCoro::Task<QString> {
        signedPaths << path;
        co_return co_await owner->createSignedUrl(bucket, path, seconds);
    };
    const hortana::services::pdf::AssetReader assets = [](const QString &path) -> std::optional<QByteArray> {
        if (path == u":/assets/images/fallback.png"_qs)
            return QByteArray("asset photo");
        return std::nullopt;
    };

    struct Case
    {
        QString path;
        std::optional<QByteArray> bytes;
        // Whether the path went to the bucket for a signature.
        bool signedOnce;
    };
    const Case cases[] = {
        {u""_qs, std::nullopt, false},
        {base + u"/web.jpg"_qs, QByteArray("web photo"), false},
        {base + u"/gone.jpg"_qs, std::nullopt, false},
        // Larger than the cap: given up, not held.
        {base + u"/huge.jpg"_qs, std::nullopt, false},
        {data.filePath(u"inside.jpg"_qs), QByteArray("own photo"), false},
        {QUrl::fromLocalFile(data.filePath(u"inside.jpg"_qs)).toString(), QByteArray("own photo"), false},
        // Outside the app's folders a path is never read: the bucket has no such object.
        {elsewhere.filePath(u"outside.jpg"_qs), std::nullopt, true},
        {data.filePath(u"../"_qs) + QFileInfo(elsewhere.path()).fileName() + u"/outside.jpg"_qs, std::nullopt, true},
        {stored, QByteArray("bucket photo"), true},
        // Only the scheme makes a web address.
        {u"httpdocs/"_qs + stored, std::nullopt, true},
        // Not in the bucket: the app's asset of that path.
        {u"assets/images/fallback.png"_qs, QByteArray("asset photo"), true},
        {u"assets/images/missing.png"_qs, std::nullopt, true},
        {u"assets/../assets/images/fallback.png"_qs, std::nullopt, true},
        {u"images/../assets/images/fallback.png"_qs, std::nullopt, true},
    };
    for (const Case &c : cases) {
        signedPaths.clear();
        EXPECT_EQ(awaitTask(loadReportNotePhoto(c.path, sources, assets)), c.bytes) << c.path.toStdString();
        EXPECT_EQ(signedPaths, c.signedOnce ? QStringList{c.path} : QStringList()) << c.path.toStdString();
    }
    for (const QByteArray &request : web.requests())
        EXPECT_TRUE(ScriptedHttpServer::header(request, "Authorization").isEmpty()) << request.toStdString();
}

TEST_F(ReportNotePhotoCloudTest, ASignedAddressThatFailsToAnswerGivesNoAsset)
{
    NotePhotoSources sources;
    QNetworkAccessManager network;
    sources.network = &network;
    sources.timeoutMs = 2000;
    sources.sign = [](QString, QString, int) -> QCoro::Task<QString> { co_return u"http://127.0.0.1:1/signed"_qs; };
    const hortana::services::pdf::AssetReader assets = [](const QString &) -> std::optional<QByteArray> {
        return QByteArray("asset photo");
    };
    EXPECT_EQ(awaitTask(loadReportNotePhoto(u"assets/images/fallback.png"_qs, sources, assets)), std::nullopt);

    // A signed address that answers 404 goes on to the asset.
    ScriptedHttpServer storage;
    storage.answer("GET /signed", 404, "{}");
    const QString signedAddress = storage.url().toString() + u"/signed?token=t"_qs;
    sources.sign = [signedAddress](QString, QString, int) -> QCoro::Task<QString> { co_return signedAddress; };
    EXPECT_EQ(awaitTask(loadReportNotePhoto(u"assets/images/fallback.png"_qs, sources, assets)),
              QByteArray("asset photo"));
}

} // namespace
