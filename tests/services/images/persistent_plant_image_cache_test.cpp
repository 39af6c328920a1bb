// The plant image cache against a local picture server that counts its
// requests: one download per plant, then the file on disk, also for a new
// cache over the same folder (an app restart); failures write nothing.
#include "services/images/persistent_plant_image_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using hortana::services::PersistentPlantImageCache;

namespace {

// Answers "/ok.png" with the picture and any other path with 404; counts the requests.
class PictureServer : public QTcpServer
{
public:
    PictureServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    if (!request.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    const bool ok = request.startsWith("GET /ok.png ");
                    const QByteArray body = ok ? picture : QByteArray("missing");
                    socket->write((ok ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                                  + QByteArray("Connection: close\r\nContent-Length: ") + QByteArray::number(body.size())
                                  + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const char *path) const { return u"http://127.0.0.1:%1/"_qs.arg(serverPort()) + QLatin1String(path); }

    QByteArray picture = QByteArray("RIFF....WEBPVP8 picture bytes", 29);
    int requests = 0;
};

class SvcPersistentPlantImageCacheTest : public ::testing::Test
{
protected:
    QString plantFolder(qint64 id) const { return QDir(m_documents.path()).filePath(u"plant_images/"_qs + QString::number(id)); }

    PictureServer m_server;
    QTemporaryDir m_documents;
};

} // namespace

TEST_F(SvcPersistentPlantImageCacheTest, APlantIsDownloadedOnceThenServedFromDiskAlsoAfterARestart)
{
    const QString url = m_server.url("ok.png");
    {
        PersistentPlantImageCache cache(m_documents.path());
        const auto first = QCoro::waitFor(cache.lookup(42, url));
        ASSERT_TRUE(first);
        EXPECT_EQ(*first, QDir(plantFolder(42)).filePath(u"priority.webp"_qs));
        QFile file(*first);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), m_server.picture);
        EXPECT_EQ(m_server.requests, 1);

        QFile meta(QDir(plantFolder(42)).filePath(u"meta.json"_qs));
        ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
        const auto json = nlohmann::json::parse(meta.readAll().toStdString());
        EXPECT_EQ(json.at("sourceUrl").get<std::string>(), url.toStdString());
        EXPECT_TRUE(json.at("lastUpdated").is_string());

        // The same plant again, and two components asking at once: no request.
        EXPECT_EQ(QCoro::waitFor(cache.lookup(42, url)), first);
        EXPECT_EQ(QCoro::waitFor(cache.getOrDownloadPriorityImage(url, u"42"_qs)), first);
        EXPECT_EQ(m_server.requests, 1);
    }
    // A new process: the file is found without the network, even without meta.json,
    // and a changed address still finds the old file.
    QFile::remove(QDir(plantFolder(42)).filePath(u"meta.json"_qs));
    PersistentPlantImageCache restarted(m_documents.path());
    EXPECT_TRUE(QCoro::waitFor(restarted.lookup(42, m_server.url("other.png"))));
    EXPECT_EQ(m_server.requests, 1);
}

TEST_F(SvcPersistentPlantImageCacheTest, SimultaneousLookupsOfOnePlantShareOneDownload)
{
    PersistentPlantImageCache cache(m_documents.path());
    const QString url = m_server.url("ok.png");
    auto first = cache.lookup(7, url);
    auto second = cache.lookup(7, url);
    EXPECT_TRUE(QCoro::waitFor(std::move(first)));
    EXPECT_TRUE(QCoro::waitFor(std::move(second)));
    EXPECT_EQ(m_server.requests, 1);
}

TEST_F(SvcPersistentPlantImageCacheTest, NoAddressOrAFailedDownloadGivesNothingAndWritesNothing)
{
    PersistentPlantImageCache cache(m_documents.path());
    EXPECT_FALSE(QCoro::waitFor(cache.lookup(5, QString())));
    EXPECT_FALSE(QFileInfo::exists(plantFolder(5)));
    EXPECT_EQ(m_server.requests, 0);

    const QString missing = m_server.url("missing.png");
    EXPECT_FALSE(QCoro::waitFor(cache.lookup(6, missing)));
    EXPECT_FALSE(QFileInfo::exists(QDir(plantFolder(6)).filePath(u"priority.webp"_qs)));
    EXPECT_EQ(m_server.requests, 1);
    // The failed lookup is kept for this process: no second request.
    EXPECT_FALSE(QCoro::waitFor(cache.lookup(6, missing)));
    EXPECT_EQ(m_server.requests, 1);

    // No server at all: nothing, and no half-written file.
    EXPECT_FALSE(QCoro::waitFor(cache.lookup(8, u"http://127.0.0.1:9/ok.png"_qs)));
    EXPECT_TRUE(QDir(plantFolder(8)).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
