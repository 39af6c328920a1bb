// Storage through the cloud client against the local cloud: bytes round-trip,
// no overwrite without upsert, writes only under one's own id, unsafe paths
// refused, signed addresses that expire (one or a catalogue's worth at once),
// public addresses and listings.
#include "infrastructure/cloud/cloud_http_client.h"
#include "infrastructure/cloud/cloud_storage_error.h"
#include "integration/cloud_client/cloud_client_fixture.h"

#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using hortana::infrastructure::CloudHttpClient;
using hortana::infrastructure::CloudHttpRequest;
using hortana::infrastructure::CloudHttpResponse;
using hortana::infrastructure::CloudStorageError;
using hortana::infrastructure::StorageFileOptions;
using hortana::test::awaitTask;

namespace {

const QString bucket = u"note-photo"_qs;
// Public addresses need a bucket that stays public: the note and plant buckets are private.
const QString publicBucket = u"user-avatars"_qs;

QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes.repeated(40);
}

// A plain GET without any key, as an image view fetches an address.
CloudHttpResponse fetch(const QString &url)
{
    CloudHttpClient http;
    CloudHttpRequest request;
    request.method = "GET";
    request.url = QUrl(url, QUrl::StrictMode);
    return awaitTask(http.send(request));
}

// The status of a storage refusal, or 0 when the call went through.
template <typename Task>
int refusal(Task task)
{
    try {
        (void)awaitTask(std::move(task));
        return 0;
    } catch (const CloudStorageError &e) {
        return e.httpStatus();
    }
}

// The status line's code of a request sent byte for byte as given: the
// network layer of the client folds "." and ".." parts, other senders need not.
int rawStatus(const QString &baseUrl, const QByteArray &method, const QByteArray &target, const QString &token)
{
    const QUrl base(baseUrl);
    QTcpSocket socket;
    socket.connectToHost(base.host(), quint16(base.port()));
    if (!socket.waitForConnected(5000))
        return -1;
    socket.write(method + ' ' + target + " HTTP/1.1\r\nHost: " + base.host().toUtf8() + "\r\nAuthorization: Bearer "
                 + token.toUtf8() + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi");
    QByteArray answer;
    while (!answer.contains("\r\n") && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : -1;
}

} // namespace

class StorageObjectsTest : public hortana::test::CloudClientTest
{
protected:
    [[nodiscard]] static qint64 rowsAt(const QString &name)
    {
        return sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'note-photo' AND name = '%1'"_qs.arg(name))
            .toLongLong();
    }
};

TEST_F(StorageObjectsTest, UploadDownloadAndNoOverwriteWithoutUpsert)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"ida-s"_qs);
    const QString path = user.id + u"/n1/photo.bin"_qs;
    const QByteArray bytes = everyByte();

    EXPECT_EQ(awaitTask(ida->uploadBinary(bucket, path, bytes, {u"application/octet-stream"_qs})), bucket + u'/' + path);
    EXPECT_EQ(awaitTask(ida->download(bucket, path)), bytes);

    EXPECT_EQ(refusal(ida->uploadBinary(bucket, path, "other bytes")), 409);
    EXPECT_EQ(awaitTask(ida->download(bucket, path)), bytes);

    StorageFileOptions upsert;
    upsert.upsert = true;
    (void)awaitTask(ida->uploadBinary(bucket, path, "replaced", upsert));
    EXPECT_EQ(awaitTask(ida->download(bucket, path)), "replaced");
    EXPECT_EQ(rowsAt(path), 1);

    // A local file travels with the type its name tells.
    QTemporaryDir dir;
    QFile file(dir.filePath(u"leaf.png"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\nfake");
    file.close();
    (void)awaitTask(ida->uploadFile(bucket, user.id + u"/n1/leaf.png"_qs, file.fileName()));
    EXPECT_EQ(awaitTask(ida->download(bucket, user.id + u"/n1/leaf.png"_qs)), "\x89PNG\r\n\x1a\nfake");
    EXPECT_EQ(sqlValue(u"SELECT metadata->>'mimetype' FROM storage.objects WHERE name = '%1/n1/leaf.png'"_qs.arg(user.id)),
              u"image/png");

    EXPECT_EQ(refusal(ida->download(bucket, user.id + u"/n1/missing.jpg"_qs)), 404);
    EXPECT_THROW((void)awaitTask(ida->uploadFile(bucket, user.id + u"/x.png"_qs, dir.filePath(u"absent.png"_qs))),
                 CloudStorageError);
}

TEST_F(StorageObjectsTest, WritesOnlyUnderOwnUserId)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"ida-w"_qs);
    const auto eve = client();
    (void)signedInUser(*eve, u"eve-w"_qs);
    const QString idas = idaUser.id + u"/n1/a.jpg"_qs;
    (void)awaitTask(ida->uploadBinary(bucket, idas, "ida's"));

    StorageFileOptions upsert;
    upsert.upsert = true;
    EXPECT_EQ(refusal(eve->uploadBinary(bucket, idaUser.id + u"/n1/b.jpg"_qs, "eve's")), 403);
    EXPECT_EQ(refusal(eve->uploadBinary(bucket, idas, "eve's", upsert)), 403);
    EXPECT_EQ(refusal(eve->uploadBinary(bucket, u"top-level.jpg"_qs, "eve's")), 403);
    EXPECT_EQ(awaitTask(eve->removeObjects(bucket, {idas})), Json::array());
    EXPECT_EQ(awaitTask(ida->download(bucket, idas)), "ida's");
    EXPECT_EQ(rowsAt(idaUser.id + u"/n1/b.jpg"_qs), 0);

    const auto anon = client();
    EXPECT_EQ(refusal(anon->uploadBinary(bucket, idaUser.id + u"/n1/c.jpg"_qs, "anon")), 403);
    EXPECT_EQ(refusal(ida->uploadBinary(u"no-such-bucket"_qs, idaUser.id + u"/a.jpg"_qs, "x")), 404);
}

TEST_F(StorageObjectsTest, UnsafePathsAreRefused)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"ida-p"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"eve-p"_qs);
    const QString unsafe[] = {
        u"../%1/x.jpg"_qs.arg(user.id),
        u"%1/../%2/x.jpg"_qs.arg(user.id, eveUser.id),
        u"%1/a/../../x.jpg"_qs.arg(user.id),
        u"%1/./x.jpg"_qs.arg(user.id),
        u"%1//x.jpg"_qs.arg(user.id),
        u"%1/a\\..\\..\\x.jpg"_qs.arg(user.id),
        u"%1/x"_qs.arg(user.id) + QChar(0) + u".jpg"_qs,
    };
    for (const QString &path : unsafe) {
        EXPECT_EQ(refusal(ida->uploadBinary(bucket, path, "x")), 400) << path.toStdString();
        EXPECT_EQ(refusal(ida->download(bucket, path)), 400) << path.toStdString();
    }
    EXPECT_EQ(refusal(ida->removeObjects(bucket, {user.id + u"/../x"_qs})), 400);

    // The server itself refuses dot parts that reach it unfolded, encoded or not.
    const QString token = ida->auth().currentSession()->accessToken;
    const QByteArray id = user.id.toUtf8();
    for (const QByteArray &target : {"/storage/v1/object/note-photo/" + id + "/../" + eveUser.id.toUtf8() + "/x.jpg",
                                     "/storage/v1/object/note-photo/" + id + "/a/%2E%2E/x.jpg",
                                     "/storage/v1/object/note-photo/" + id + "/./x.jpg",
                                     "/storage/v1/object/note-photo/" + id + "/x%00.jpg"}) {
        EXPECT_EQ(rawStatus(env().url, "POST", target, token), 400) << target.toStdString();
    }
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE owner = '%1'"_qs.arg(user.id)), u"0");
}

TEST_F(StorageObjectsTest, SignedUrlsWorkUntilTheyExpire)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"ida-u"_qs);
    const QString path = user.id + u"/n1/signed photo.jpg"_qs;
    (void)awaitTask(ida->uploadBinary(bucket, path, "signed bytes"));

    const QString longLived = awaitTask(ida->createSignedUrl(bucket, path, 3600));
    const QString shortLived = awaitTask(ida->createSignedUrl(bucket, path, 1));
    const CloudHttpResponse got = fetch(longLived);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "signed bytes");

    // The token of one object opens no other, and a changed token nothing.
    const QString otherPath = user.id + u"/n1/other.jpg"_qs;
    (void)awaitTask(ida->uploadBinary(bucket, otherPath, "other"));
    QString moved = longLived;
    moved.replace(u"signed%20photo.jpg"_qs, u"other.jpg"_qs);
    EXPECT_EQ(fetch(moved).status, 400);
    EXPECT_EQ(fetch(longLived.left(longLived.size() - 2) + u"xx"_qs).status, 400);

    // Batch: a URL per readable object, an error for a missing one.
    const auto batch = awaitTask(ida->createSignedUrls(bucket, {path, user.id + u"/n1/missing.jpg"_qs}, 3600));
    ASSERT_EQ(batch.size(), 2);
    ASSERT_TRUE(batch[0].signedUrl);
    EXPECT_EQ(fetch(*batch[0].signedUrl).body, "signed bytes");
    EXPECT_FALSE(batch[1].signedUrl);
    EXPECT_FALSE(batch[1].error.isEmpty());
    EXPECT_EQ(refusal(ida->createSignedUrl(bucket, user.id + u"/n1/missing.jpg"_qs, 60)), 404);
    EXPECT_EQ(refusal(ida->createSignedUrl(bucket, path, 0)), 400);

    EXPECT_TRUE(QTest::qWaitFor([&] { return fetch(shortLived).status == 400; }, 15000)) << "the short-lived URL ends";
    EXPECT_EQ(fetch(longLived).status, 200);
}

TEST_F(StorageObjectsTest, ABatchAsLargeAsACataloguesSignsEveryReadablePathInTheOrderAsked)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"ida-many"_qs);
    // Names a list literal or an address must quote or encode, uploaded for real.
    const QStringList uploaded{user.id + u"/many/plain-name_1.jpg"_qs, user.id + u"/many/with space, {braces}.jpg"_qs,
                               user.id + u"/many/\"quoted\" Blüte 🌸.jpg"_qs};
    for (const QString &path : uploaded)
        (void)awaitTask(ida->uploadBinary(bucket, path, path.toUtf8()));
    // Thousands more as rows of the caller's own, as a catalogue's pictures are.
    sql(u"INSERT INTO storage.objects (bucket_id, name, owner) SELECT 'note-photo', '%1/many/' || g || '.jpg', '%1'"
        " FROM generate_series(1, 15000) g"_qs.arg(user.id));
    QStringList asked;
    for (int i = 1; i <= 15000; ++i) {
        asked << user.id + u"/many/%1.jpg"_qs.arg(i);
        if (i % 5000 == 0)
            asked << uploaded << user.id + u"/many/missing-%1.jpg"_qs.arg(i);
    }
    const auto signedUrls = awaitTask(ida->createSignedUrls(bucket, asked, 3600));
    ASSERT_EQ(signedUrls.size(), asked.size());
    for (qsizetype i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(signedUrls[i].path, asked[i]) << i;
        const bool missing = asked[i].contains(u"missing"_qs);
        EXPECT_EQ(signedUrls[i].signedUrl.has_value(), !missing) << asked[i].toStdString();
        if (!missing && signedUrls[i].signedUrl) {
            EXPECT_TRUE(signedUrls[i].signedUrl->startsWith(env().url + u"/storage/v1/object/sign/note-photo/"_qs))
                << signedUrls[i].signedUrl->toStdString();
        }
    }
    // Each uploaded file opens through its address from the batch, as it does through its own.
    for (qsizetype i = 0; i < asked.size(); ++i) {
        if (uploaded.contains(asked[i]) && signedUrls[i].signedUrl) {
            EXPECT_EQ(fetch(*signedUrls[i].signedUrl).body, asked[i].toUtf8()) << asked[i].toStdString();
            const QString own = awaitTask(ida->createSignedUrl(bucket, asked[i], 3600));
            EXPECT_EQ(own.section(u'?', 0, 0), signedUrls[i].signedUrl->section(u'?', 0, 0));
        }
    }
}

TEST_F(StorageObjectsTest, PublicUrlsListingAndRemoval)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"ida-l"_qs);
    for (const QString &name : {u"b/2.jpg"_qs, u"b/1.jpg"_qs, u"a/deep/x.jpg"_qs, u"top.jpg"_qs})
        (void)awaitTask(ida->uploadBinary(publicBucket, user.id + u'/' + name, name.toUtf8()));

    const CloudHttpResponse open = fetch(ida->publicUrl(publicBucket, user.id + u"/top.jpg"_qs));
    EXPECT_EQ(open.status, 200);
    EXPECT_EQ(open.body, "top.jpg");
    EXPECT_EQ(fetch(ida->publicUrl(publicBucket, user.id + u"/none.jpg"_qs)).status, 404);

    // Folders are entries without metadata, files carry theirs; names ascend.
    const Json top = awaitTask(ida->listObjects(publicBucket, user.id));
    ASSERT_EQ(top.size(), 3u) << top.dump();
    EXPECT_EQ(top[0]["name"], "a");
    EXPECT_TRUE(top[0]["metadata"].is_null());
    EXPECT_EQ(top[1]["name"], "b");
    EXPECT_TRUE(top[1]["metadata"].is_null());
    EXPECT_EQ(top[2]["name"], "top.jpg");
    EXPECT_EQ(top[2]["metadata"]["size"], 7);
    const Json folder = awaitTask(ida->listObjects(publicBucket, user.id + u"/b/"_qs));
    ASSERT_EQ(folder.size(), 2u);
    EXPECT_EQ(folder[0]["name"], "1.jpg");
    EXPECT_EQ(folder[1]["name"], "2.jpg");
    hortana::infrastructure::StorageListOptions firstOnly;
    firstOnly.limit = 1;
    firstOnly.descending = true;
    EXPECT_EQ(awaitTask(ida->listObjects(publicBucket, user.id + u"/b"_qs, firstOnly))[0]["name"], "2.jpg");

    const Json removed = awaitTask(ida->removeObjects(publicBucket, {user.id + u"/b/1.jpg"_qs, user.id + u"/b/2.jpg"_qs}));
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(refusal(ida->download(publicBucket, user.id + u"/b/1.jpg"_qs)), 404);
    EXPECT_EQ(fetch(ida->publicUrl(publicBucket, user.id + u"/b/2.jpg"_qs)).status, 404);
    const Json after = awaitTask(ida->listObjects(publicBucket, user.id));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]["name"], "a");
}

TEST_F(StorageObjectsTest, PrivateBucketsShowObjectsToTheirOwnerOrThroughSignedUrls)
{
    sql(u"INSERT INTO storage.buckets (id, name, public) VALUES ('test-private', 'test-private', false) "
        "ON CONFLICT (id) DO NOTHING"_qs);
    const QString privateBucket = u"test-private"_qs;
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"ida-v"_qs);
    const auto eve = client();
    (void)signedInUser(*eve, u"eve-v"_qs);
    const QString path = user.id + u"/secret.txt"_qs;
    (void)awaitTask(ida->uploadBinary(privateBucket, path, "private bytes"));

    EXPECT_EQ(awaitTask(ida->download(privateBucket, path)), "private bytes");
    EXPECT_EQ(refusal(eve->download(privateBucket, path)), 404);
    EXPECT_EQ(awaitTask(eve->listObjects(privateBucket, user.id)), Json::array());
    EXPECT_EQ(refusal(eve->createSignedUrl(privateBucket, path, 60)), 404);
    EXPECT_EQ(fetch(ida->publicUrl(privateBucket, path)).status, 404);

    const CloudHttpResponse shared = fetch(awaitTask(ida->createSignedUrl(privateBucket, path, 60)));
    EXPECT_EQ(shared.status, 200);
    EXPECT_EQ(shared.body, "private bytes");
}
