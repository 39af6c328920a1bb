// The storage client.
#include "infrastructure/cloud/supabase_storage.h"

#include "infrastructure/cloud/cloud_storage_error.h"
#include "infrastructure/cloud/json_array_reading.h"
#include "infrastructure/cloud/rest_request_builder.h"

#include <QCoroFuture>
#include <QFile>
#include <QMimeDatabase>
#include <QThread>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace hortana::infrastructure {

namespace {

using Json = nlohmann::ordered_json;

Json jsonOf(const CloudHttpResponse &response)
{
    if (response.body.trimmed().isEmpty())
        return Json();
    return Json::parse(response.body.constData(), response.body.constData() + response.body.size(), nullptr, false);
}

CloudStorageError storageError(const CloudHttpResponse &response)
{
    const Json body = jsonOf(response);
    if (!body.is_object())
        return CloudStorageError(QString::fromUtf8(response.body).trimmed(), response.status);
    const auto text = [&](const char *key) {
        if (!body.contains(key))
            return QString();
        return body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                     : QString::fromStdString(body[key].dump());
    };
    return CloudStorageError(text("message"), response.status, text("statusCode"), text("error"));
}

QByteArray jsonBytes(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

Json pathList(const QStringList &paths)
{
    Json list = Json::array();
    for (const QString &path : paths)
        list.push_back(path.toStdString());
    return list;
}

QString absoluteSignedUrlOf(const QUrl &base, const QString &relative)
{
    return RestRequestBuilder::endpoint(base, "/storage/v1" + relative.toUtf8()).toString(QUrl::FullyEncoded);
}

// Characters QUrl leaves as they are in a path and a query: an address of
// only these is joined to the storage's own address as it is.
bool plainAddressText(const std::string &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~' || c == '/' || c == '?' || c == '=' || c == '&';
    });
}

// A whole catalogue's answer lists a hundred thousand signed addresses and more:
// it is read on several threads, and an address of plain text is not parsed
// again (each parse took tens of microseconds), with the same text as a result.
QList<SignedUrl> signedUrlsOf(const CloudHttpResponse &response, const QUrl &base)
{
    constexpr qsizetype manyThreadsBytes = 4 * 1024 * 1024;
    const Json answer = response.body.size() < manyThreadsBytes
        ? jsonOf(response)
        : JsonArrayReading::parse(response.body, std::clamp(QThread::idealThreadCount(), 1, 8));
    QList<SignedUrl> urls;
    if (!answer.is_array())
        return urls;
    const QString storageAddress = absoluteSignedUrlOf(base, QString());
    urls.reserve(qsizetype(answer.size()));
    for (const Json &item : answer) {
        SignedUrl url;
        url.path = QString::fromStdString(item.value("path", std::string()));
        if (item.contains("signedURL") && item["signedURL"].is_string()) {
            const std::string &relative = item["signedURL"].get_ref<const std::string &>();
            url.signedUrl = plainAddressText(relative) && relative.starts_with('/')
                ? storageAddress + QLatin1String(relative.data(), qsizetype(relative.size()))
                : absoluteSignedUrlOf(base, QString::fromStdString(relative));
        }
        if (item.contains("error") && item["error"].is_string())
            url.error = QString::fromStdString(item["error"].get<std::string>());
        urls.append(std::move(url));
    }
    return urls;
}

const QList<std::pair<QByteArray, QByteArray>> jsonHeaders{{"Content-Type", "application/json"}};
const QByteArray post = "POST";

} // namespace

SupabaseStorage::SupabaseStorage(CloudConfig config, CloudHttpClient &http, CloudAuth &auth)
    : m_config(std::move(config))
    , m_http(http)
    , m_auth(auth)
{
}

QByteArray SupabaseStorage::objectRoute(const QByteArray &route, const QString &bucket, const QString &path)
{
    QByteArray url = "/storage/v1/" + route + '/' + QUrl::toPercentEncoding(bucket);
    for (const QString &part : path.split(u'/')) {
        // The network layer folds "." and ".." parts of an address, which would
        // store the object at another path than the one asked for.
        if (part == u"." || part == u"..")
            throw CloudStorageError(u"Invalid key: %1"_qs.arg(path), 400, u"400"_qs, u"InvalidKey"_qs);
        url += '/' + QUrl::toPercentEncoding(part);
    }
    return url;
}

QCoro::Task<CloudHttpResponse> SupabaseStorage::send(QByteArray method, QByteArray route, QByteArray body,
                                                     QList<std::pair<QByteArray, QByteArray>> headers)
{
    const QString token = co_await m_auth.accessToken();
    CloudHttpRequest request;
    request.method = method;
    request.url = RestRequestBuilder::endpoint(m_config.url, route);
    RestRequestBuilder::addKeyHeaders(request, m_config.anonKey, token);
    for (const auto &[name, value] : headers)
        request.setHeader(name, value);
    request.body = std::move(body);
    CloudHttpResponse response = co_await m_http.send(std::move(request));
    if (!response.ok())
        throw storageError(response);
    co_return response;
}

QCoro::Task<QString> SupabaseStorage::uploadBinary(QString bucket, QString path, QByteArray data,
                                                   StorageFileOptions options)
{
    const QString contentType = options.contentType.isEmpty()
                                    ? QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name()
                                    : options.contentType;
    // Arguments are built before co_await: g++ 12 fails on literals inside it.
    QList<std::pair<QByteArray, QByteArray>> headers{{"Content-Type", contentType.toUtf8()},
                                                     {"Cache-Control", "max-age=" + options.cacheControl.toUtf8()},
                                                     {"x-upsert", options.upsert ? "true" : "false"}};
    QByteArray route = objectRoute("object", bucket, path);
    const CloudHttpResponse response = co_await send(post, std::move(route), std::move(data), std::move(headers));
    const Json answer = jsonOf(response);
    co_return answer.is_object() && answer.contains("Key") && answer["Key"].is_string()
        ? QString::fromStdString(answer["Key"].get<std::string>())
        : bucket + u'/' + path;
}

QCoro::Task<QString> SupabaseStorage::uploadFile(QString bucket, QString path, QString localFile,
                                                 StorageFileOptions options)
{
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        throw CloudStorageError(u"Cannot read %1: %2"_qs.arg(localFile, file.errorString()), 0);
    QByteArray data = file.readAll();
    file.close();
    if (options.contentType.isEmpty())
        options.contentType = QMimeDatabase().mimeTypeForFile(localFile).name();
    co_return co_await uploadBinary(std::move(bucket), std::move(path), std::move(data), std::move(options));
}

QCoro::Task<SupabaseStorage::Json> SupabaseStorage::remove(QString bucket, QStringList paths)
{
    QByteArray route = "/storage/v1/object/" + QUrl::toPercentEncoding(bucket);
    QByteArray body = jsonBytes(Json{{"prefixes", pathList(paths)}});
    const CloudHttpResponse response = co_await send(QByteArray("DELETE"), std::move(route), std::move(body), jsonHeaders);
    co_return jsonOf(response);
}

QString SupabaseStorage::publicUrl(const QString &bucket, const QString &path) const
{
    return RestRequestBuilder::endpoint(m_config.url, objectRoute("object/public", bucket, path)).toString(QUrl::FullyEncoded);
}

QString SupabaseStorage::absoluteSignedUrl(const QString &relative) const
{
    return absoluteSignedUrlOf(m_config.url, relative);
}

QCoro::Task<QString> SupabaseStorage::createSignedUrl(QString bucket, QString path, int expiresInSeconds)
{
    QByteArray route = objectRoute("object/sign", bucket, path);
    QByteArray body = jsonBytes(Json{{"expiresIn", expiresInSeconds}});
    const CloudHttpResponse response = co_await send(post, std::move(route), std::move(body), jsonHeaders);
    const Json answer = jsonOf(response);
    if (!answer.is_object() || !answer.contains("signedURL") || !answer["signedURL"].is_string())
        throw CloudStorageError(u"The service gave no signed URL"_qs, response.status);
    co_return absoluteSignedUrl(QString::fromStdString(answer["signedURL"].get<std::string>()));
}

QCoro::Task<QList<SignedUrl>> SupabaseStorage::createSignedUrls(QString bucket, QStringList paths,
                                                                int expiresInSeconds)
{
    QByteArray route = "/storage/v1/object/sign/" + QUrl::toPercentEncoding(bucket);
    // A whole catalogue signs a hundred thousand paths and more: the request is
    // written and the answer read on workers, so the window keeps drawing.
    QFuture<QByteArray> writing = QtConcurrent::run([paths = std::move(paths), expiresInSeconds] {
        return jsonBytes(Json{{"expiresIn", expiresInSeconds}, {"paths", pathList(paths)}});
    });
    const std::weak_ptr<const bool> alive = m_alive;
    QByteArray body = co_await writing;
    if (alive.expired())
        throw CloudStorageError(u"The storage client closed while the request was written"_qs, 0);
    const CloudHttpResponse response = co_await send(post, std::move(route), std::move(body), jsonHeaders);
    QFuture<QList<SignedUrl>> reading =
        QtConcurrent::run([response, base = m_config.url] { return signedUrlsOf(response, base); });
    QList<SignedUrl> urls = co_await reading;
    co_return urls;
}

QCoro::Task<SupabaseStorage::Json> SupabaseStorage::list(QString bucket, QString prefix, StorageListOptions options)
{
    const Json body{{"prefix", prefix.toStdString()},
                    {"limit", options.limit},
                    {"offset", options.offset},
                    {"sortBy", {{"column", options.sortColumn.toStdString()}, {"order", options.descending ? "desc" : "asc"}}},
                    {"search", options.search.toStdString()}};
    QByteArray route = "/storage/v1/object/list/" + QUrl::toPercentEncoding(bucket);
    const CloudHttpResponse response = co_await send(post, std::move(route), jsonBytes(body), jsonHeaders);
    co_return jsonOf(response);
}

QCoro::Task<QByteArray> SupabaseStorage::download(QString bucket, QString path)
{
    QByteArray route = objectRoute("object/authenticated", bucket, path);
    const CloudHttpResponse response = co_await send(QByteArray("GET"), std::move(route), QByteArray(), {});
    co_return response.body;
}

} // namespace hortana::infrastructure
