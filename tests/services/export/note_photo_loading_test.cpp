// Where the profile PDF takes a note's photo from: web addresses by their http or https
// scheme (not by a prefix), local files only inside the app's own folders (links and
// ".." resolved), every other path from the private bucket through a signed address;
// whatever fails, or stays silent past the time limit, gives no photo.
#include "services/export/plant_profile_notes.h"

#include "infrastructure/cloud/scripted_http_server.h"
#include "support/await_task.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using hortana::services::loadNotePhoto;
using hortana::services::NotePhotoSources;
using hortana::test::ScriptedHttpServer;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(NotePhotoLoadingTest, EachKindOfPathIsLoadedFromItsOwnPlaceOrNotAtAll)
{
    ScriptedHttpServer server;
    server.answer("GET /web.jpg", 200, "web photo", 0, "image/jpeg");
    server.answer("GET /signed/", 200, "bucket photo", 0, "image/jpeg");
    server.answer("GET /silent.jpg", 200, "late", 60000, "image/jpeg");
    const QString base = server.url().toString();

    QTemporaryDir data;
    QTemporaryDir elsewhere;
    writeFile(data.filePath(u"inside.jpg"_qs), "own photo");
    writeFile(elsewhere.filePath(u"secret.txt"_qs), "not a photo of ours");
    ASSERT_TRUE(QFile::link(elsewhere.filePath(u"secret.txt"_qs), data.filePath(u"link.jpg"_qs)));

    QStringList signedPaths;
    QNetworkAccessManager network;
    NotePhotoSources sources;
    sources.network = &network;
    sources.localFolders = {data.path()};
    sources.timeoutMs = 300;
    sources.sign = [&](QString bucket, QString path, int) -> QCoro::Task<QString> {
        signedPaths << bucket + u':' + path;
        if (path.contains(u"refused"_qs))
            throw std::runtime_error("Object not found");
        co_return base + u"/signed/"_qs + path + u"?token=t"_qs;
    };

    struct Case
    {
        QString path;
        std::optional<QByteArray> bytes;
        QString signedPath;
    };
    const Case cases[] = {
        {u""_qs, std::nullopt, {}},
        {base + u"/web.jpg"_qs, QByteArray("web photo"), {}},
        {base.toUpper().replace(u"HTTP"_qs, u"HtTp"_qs) + u"/web.jpg"_qs, QByteArray("web photo"), {}},
        {base + u"/gone.jpg"_qs, std::nullopt, {}},
        {base + u"/silent.jpg"_qs, std::nullopt, {}},
        {u"http://127.0.0.1:1/dead.jpg"_qs, std::nullopt, {}},
        // Only a scheme makes an address: this is a bucket path.
        {u"httpdocs/u1/a.jpg"_qs, QByteArray("bucket photo"), u"note-photo:httpdocs/u1/a.jpg"_qs},
        {u"u1/garden3/gp12-malus/apple_20260503T101500.jpg"_qs, QByteArray("bucket photo"),
         u"note-photo:u1/garden3/gp12-malus/apple_20260503T101500.jpg"_qs},
        {u"u1/refused.jpg"_qs, std::nullopt, u"note-photo:u1/refused.jpg"_qs},
        {data.filePath(u"inside.jpg"_qs), QByteArray("own photo"), {}},
        {QUrl::fromLocalFile(data.filePath(u"inside.jpg"_qs)).toString(), QByteArray("own photo"), {}},
        {data.filePath(u"missing.jpg"_qs), std::nullopt, {}},
        // Outside the app's folders, however it is named: never read, never sent to the cloud.
        {elsewhere.filePath(u"secret.txt"_qs), std::nullopt, {}},
        {data.path() + u"/../"_qs + QDir(elsewhere.path()).dirName() + u"/secret.txt"_qs, std::nullopt, {}},
        {data.filePath(u"link.jpg"_qs), std::nullopt, {}},
        {QUrl::fromLocalFile(elsewhere.filePath(u"secret.txt"_qs)).toString(), std::nullopt, {}},
        {u"/etc/passwd"_qs, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        signedPaths.clear();
        EXPECT_EQ(hortana::test::awaitTask(loadNotePhoto(c.path, sources)), c.bytes) << c.path.toStdString();
        EXPECT_EQ(signedPaths, c.signedPath.isEmpty() ? QStringList() : QStringList{c.signedPath}) << c.path.toStdString();
    }
}

TEST(NotePhotoLoadingTest, PhotosAreKeptAtTheSizeTheProfilePrintsThem)
{
    auto encoded = [](QSize size, bool transparent, const char *format) {
        QImage image(size, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(transparent ? QColor(0, 120, 0, 90) : QColor(0, 120, 0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    struct Case
    {
        QSize size;
        bool transparent;
        QSize printed;
    };
    const Case cases[] = {
        {{1600, 1200}, false, {613, 460}},
        {{1200, 4000}, false, {460, 1533}},
        {{300, 200}, false, {300, 200}},
        {{900, 900}, true, {460, 460}},
    };
    for (const Case &c : cases) {
        const std::optional<QByteArray> printed = hortana::services::notePhotoForPrint(encoded(c.size, c.transparent, "PNG"));
        ASSERT_TRUE(printed.has_value());
        const QImage image = QImage::fromData(*printed);
        EXPECT_EQ(image.size(), c.printed) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(image.hasAlphaChannel(), c.transparent);
    }
    EXPECT_EQ(hortana::services::notePhotoForPrint("no picture"), std::nullopt);
}

} // namespace
