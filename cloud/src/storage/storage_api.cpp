// The /storage/v1 endpoints.
#include "storage/storage_api.h"

#include "auth/caller.h"
#include "db/request_transaction.h"
#include "db/thread_connection.h"
#include "rest/rest_error.h"
#include "rest/sql_builder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUrl>
#include <QtConcurrent/QtConcurrentMap>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <numeric>

namespace hortana::cloud {

namespace {

using Json = nlohmann::ordered_json;

// A refusal in the storage service's own form {statusCode, error, message}.
class StorageError final : public std::runtime_error
{
public:
    StorageError(int status, QString error, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_status(status)
        , m_error(std::move(error))
        , m_message(message)
    {
    }
    [[nodiscard]] HttpReply reply() const
    {
        const Json body{{"statusCode", QString::number(m_status).toStdString()},
                        {"error", m_error.toStdString()},
                        {"message", m_message.toStdString()}};
        return HttpReply::json(m_status, QByteArray::fromStdString(body.dump()));
    }

private:
    int m_status;
    QString m_error;
    QString m_message;
};

StorageError notFound()
{
    return StorageError(404, u"not_found"_qs, u"Object not found"_qs);
}

StorageError invalidKey(const QString &name)
{
    return StorageError(400, u"InvalidKey"_qs, u"Invalid key: %1"_qs.arg(name));
}

StorageError fromPg(const PgError &error)
{
    if (error.code() == u"23505"_qs)
        return StorageError(409, u"Duplicate"_qs, u"The resource already exists"_qs);
    if (error.code() == u"42501"_qs)
        return StorageError(403, u"Unauthorized"_qs, u"new row violates row-level security policy"_qs);
    if (error.code() == u"23503"_qs)
        return StorageError(404, u"Bucket not found"_qs, u"Bucket not found"_qs);
    return StorageError(500, u"internal"_qs, u"The object could not be stored"_qs);
}

ObjectPath checkedPath(const QString &bucket, const QString &name)
{
    if (!ObjectPath::isValidBucket(bucket))
        throw StorageError(400, u"InvalidBucketName"_qs, u"Invalid bucket name"_qs);
    if (!ObjectPath::isValidName(name))
        throw invalidKey(name);
    return ObjectPath{bucket, name};
}

Json bodyOf(const HttpRequest &request)
{
    if (request.body.trimmed().isEmpty())
        return Json::object();
    Json body = Json::parse(request.body.constData(), request.body.constData() + request.body.size(), nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw StorageError(400, u"InvalidRequest"_qs, u"The body must be a JSON object"_qs);
    return body;
}

// Names given as a JSON list of texts, each a valid object name.
QStringList namesOf(const Json &body, const char *field)
{
    if (!body.contains(field) || !body[field].is_array())
        throw StorageError(400, u"InvalidRequest"_qs, u"%1 must be a list of paths"_qs.arg(QLatin1String(field)));
    QStringList names;
    for (const Json &item : body[field]) {
        if (!item.is_string())
            throw StorageError(400, u"InvalidRequest"_qs, u"%1 must be a list of paths"_qs.arg(QLatin1String(field)));
        const QString name = QString::fromStdString(item.get<std::string>());
        if (!ObjectPath::isValidName(name))
            throw invalidKey(name);
        names << name;
    }
    return names;
}

QString jsonListOf(const QStringList &names)
{
    Json list = Json::array();
    for (const QString &name : names)
        list.push_back(name.toStdString());
    return QString::fromStdString(list.dump());
}

qint64 expiryOf(const Json &body)
{
    if (!body.contains("expiresIn") || !body["expiresIn"].is_number_integer() || body["expiresIn"].get<qint64>() < 1)
        throw StorageError(400, u"InvalidRequest"_qs, u"expiresIn must be a positive number of seconds"_qs);
    return body["expiresIn"].get<qint64>();
}

QByteArray encodedKey(const ObjectPath &path)
{
    QByteArrayList parts{QUrl::toPercentEncoding(path.bucket)};
    for (const QString &part : path.name.split(u'/'))
        parts << QUrl::toPercentEncoding(part);
    return parts.join('/');
}

bool isTrue(const QByteArray &value)
{
    return value.trimmed().toLower() == "true";
}

const QString isoTime = u"to_char(%1 AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"_qs;

} // namespace

StorageApi::StorageApi(const ServerConfig &config)
    : m_config(config)
    , m_files(config.dataDir)
    , m_tokens(config.jwtSecret)
{
}

HttpReply StorageApi::handle(const HttpRequest &request, const QString &route)
{
    try {
        // The path arrives partly decoded; "%25" and the like are decoded here.
        const QString decoded = QUrl::fromPercentEncoding(route.toUtf8());
        return dispatch(request, decoded.split(u'/'));
    } catch (const StorageError &e) {
        return e.reply();
    } catch (const RestError &e) {
        return StorageError(e.status(), u"Unauthorized"_qs, e.message()).reply();
    } catch (const PgError &e) {
        if (e.code().startsWith(u"08"_qs))
            ThreadConnection::reset();
        return fromPg(e).reply();
    } catch (const std::exception &e) {
        qWarning("storage request failed: %s", e.what());
        return StorageError(500, u"internal"_qs, u"The storage request failed"_qs).reply();
    }
}

HttpReply StorageApi::dispatch(const HttpRequest &request, const QStringList &parts)
{
    const QString &method = request.method;
    const bool read = method == u"GET"_qs || method == u"HEAD"_qs;
    if (parts.size() < 2 || parts[0] != u"object"_qs)
        throw StorageError(404, u"not_found"_qs, u"Route not found"_qs);
    const QString &second = parts[1];
    const auto rest = [&](qsizetype from) { return parts.mid(from).join(u'/'); };
    if (second == u"list"_qs && parts.size() == 3 && method == u"POST"_qs)
        return list(request, parts[2]);
    if (second == u"sign"_qs && parts.size() == 3 && method == u"POST"_qs)
        return sign(request, parts[2], {}, true);
    if (second == u"sign"_qs && parts.size() >= 4) {
        const ObjectPath path = checkedPath(parts[2], rest(3));
        if (method == u"POST"_qs)
            return sign(request, path.bucket, {path.name}, false);
        if (read)
            return downloadSigned(request, path);
    }
    if (second == u"public"_qs && parts.size() >= 4 && read)
        return downloadPublic(checkedPath(parts[2], rest(3)));
    if (second == u"authenticated"_qs && parts.size() >= 4 && read)
        return download(request, checkedPath(parts[2], rest(3)));
    if (parts.size() == 2 && method == u"DELETE"_qs)
        return remove(request, second, namesOf(bodyOf(request), "prefixes"));
    if (parts.size() >= 3) {
        const ObjectPath path = checkedPath(second, rest(2));
        if (method == u"POST"_qs || method == u"PUT"_qs)
            return upload(request, path, method == u"PUT"_qs);
        if (read)
            return download(request, path);
        if (method == u"DELETE"_qs)
            return remove(request, path.bucket, {path.name});
    }
    throw StorageError(404, u"not_found"_qs, u"Route not found"_qs);
}

HttpReply StorageApi::upload(const HttpRequest &request, const ObjectPath &path, bool update)
{
    const Caller caller = Caller::fromRequest(request, m_config.jwtSecret);
    const QByteArray contentType = request.header("content-type").isEmpty() ? QByteArray("application/octet-stream")
                                                                            : request.header("content-type");
    const QByteArray cacheControl = request.header("cache-control").isEmpty() ? QByteArray("no-cache")
                                                                              : request.header("cache-control");
    const Json metadata{{"eTag", "\"" + QCryptographicHash::hash(request.body, QCryptographicHash::Md5).toHex().toStdString() + "\""},
                        {"size", request.body.size()},
                        {"mimetype", contentType.toStdString()},
                        {"cacheControl", cacheControl.toStdString()},
                        {"lastModified", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
                        {"contentLength", request.body.size()},
                        {"httpStatusCode", 200}};
    QString sql;
    if (update) {
        sql = u"UPDATE storage.objects SET metadata = $3::jsonb, updated_at = now() "
              "WHERE bucket_id = $1 AND name = $2 RETURNING id"_qs;
    } else {
        sql = u"INSERT INTO storage.objects (bucket_id, name, owner, metadata) VALUES ($1, $2, auth.uid(), $3::jsonb)"_qs;
        if (isTrue(request.header("x-upsert")))
            sql += u" ON CONFLICT (bucket_id, name) DO UPDATE SET metadata = EXCLUDED.metadata, updated_at = now()"_qs;
        sql += u" RETURNING id"_qs;
    }
    PgConnection &connection = ThreadConnection::get(m_config.conninfo);
    RequestTransaction transaction(connection, caller.role, caller.claims, false,
                                   {sql, {path.bucket, path.name, QString::fromStdString(metadata.dump())}}, false);
    if (transaction.firstResult().rows() == 0)
        throw notFound();
    const QString id = transaction.firstResult().value(0, 0);
    const std::unique_ptr<QSaveFile> file = m_files.stage(path, request.body);
    transaction.commit();
    if (!file->commit())
        throw std::runtime_error("cannot replace the object's file");
    const Json body{{"Key", path.key().toStdString()}, {"Id", id.toStdString()}};
    return HttpReply::json(200, QByteArray::fromStdString(body.dump()));
}

HttpReply StorageApi::objectReply(const ObjectPath &path, const QString &metadataText) const
{
    const std::optional<QByteArray> bytes = m_files.read(path);
    if (!bytes)
        throw notFound();
    const Json metadata = Json::parse(metadataText.toStdString(), nullptr, false);
    HttpReply reply;
    reply.body = *bytes;
    reply.contentType = QByteArray::fromStdString(metadata.value("mimetype", std::string("application/octet-stream")));
    reply.headers.append({"Cache-Control", QByteArray::fromStdString(metadata.value("cacheControl", std::string("no-cache")))});
    if (metadata.contains("eTag") && metadata["eTag"].is_string())
        reply.headers.append({"ETag", QByteArray::fromStdString(metadata["eTag"].get<std::string>())});
    return reply;
}

namespace {

// The metadata of an object, read under `role` (empty: the server's own rights).
std::optional<QString> metadataOf(const QString &conninfo, const ObjectPath &path, const QString &role,
                                  const nlohmann::json &claims, bool publicOnly)
{
    QString sql = u"SELECT o.metadata::text FROM storage.objects o JOIN storage.buckets b ON b.id = o.bucket_id "
                  "WHERE o.bucket_id = $1 AND o.name = $2"_qs;
    if (publicOnly)
        sql += u" AND b.public"_qs;
    RequestTransaction transaction(ThreadConnection::get(conninfo), role, claims, true,
                                   {sql, {path.bucket, path.name}}, true);
    if (transaction.firstResult().rows() == 0)
        return std::nullopt;
    return transaction.firstResult().value(0, 0);
}

} // namespace

HttpReply StorageApi::download(const HttpRequest &request, const ObjectPath &path)
{
    const Caller caller = Caller::fromRequest(request, m_config.jwtSecret);
    const std::optional<QString> metadata = metadataOf(m_config.conninfo, path, caller.role, caller.claims, false);
    if (!metadata)
        throw notFound();
    return objectReply(path, *metadata);
}

HttpReply StorageApi::downloadPublic(const ObjectPath &path)
{
    const std::optional<QString> metadata = metadataOf(m_config.conninfo, path, {}, {}, true);
    if (!metadata)
        throw notFound();
    return objectReply(path, *metadata);
}

HttpReply StorageApi::downloadSigned(const HttpRequest &request, const ObjectPath &path)
{
    const QByteArray token = request.queryValue(u"token"_qs).toUtf8();
    if (token.isEmpty())
        throw StorageError(400, u"InvalidJWT"_qs, u"Missing token"_qs);
    const std::optional<QString> granted = m_tokens.verify(token);
    if (!granted)
        throw StorageError(400, u"InvalidJWT"_qs, u"jwt expired or invalid"_qs);
    if (*granted != path.key())
        throw StorageError(400, u"InvalidSignature"_qs, u"The url does not match the signature"_qs);
    const std::optional<QString> metadata = metadataOf(m_config.conninfo, path, {}, {}, false);
    if (!metadata)
        throw notFound();
    return objectReply(path, *metadata);
}

HttpReply StorageApi::remove(const HttpRequest &request, const QString &bucket, const QStringList &names)
{
    const Caller caller = Caller::fromRequest(request, m_config.jwtSecret);
    if (!ObjectPath::isValidBucket(bucket))
        throw StorageError(400, u"InvalidBucketName"_qs, u"Invalid bucket name"_qs);
    const QString sql = u"DELETE FROM storage.objects WHERE bucket_id = $1 "
                        "AND name IN (SELECT jsonb_array_elements_text($2::jsonb)) "
                        "RETURNING name, id, bucket_id, owner, metadata::text"_qs;
    PgConnection &connection = ThreadConnection::get(m_config.conninfo);
    RequestTransaction transaction(connection, caller.role, caller.claims, false, {sql, {bucket, jsonListOf(names)}},
                                   true);
    const PgResult &result = transaction.firstResult();
    Json removed = Json::array();
    QList<ObjectPath> paths;
    for (int row = 0; row < result.rows(); ++row) {
        paths.append({bucket, result.value(row, 0)});
        removed.push_back({{"name", result.value(row, 0).toStdString()},
                           {"id", result.value(row, 1).toStdString()},
                           {"bucket_id", result.value(row, 2).toStdString()},
                           {"owner", result.isNull(row, 3) ? Json() : Json(result.value(row, 3).toStdString())},
                           {"metadata", Json::parse(result.value(row, 4).toStdString(), nullptr, false)}});
    }
    m_files.remove(paths);
    return HttpReply::json(200, QByteArray::fromStdString(removed.dump()));
}

HttpReply StorageApi::list(const HttpRequest &request, const QString &bucket)
{
    const Caller caller = Caller::fromRequest(request, m_config.jwtSecret);
    if (!ObjectPath::isValidBucket(bucket))
        throw StorageError(400, u"InvalidBucketName"_qs, u"Invalid bucket name"_qs);
    const Json body = bodyOf(request);
    QString prefix = QString::fromStdString(body.value("prefix", std::string()));
    while (prefix.endsWith(u'/'))
        prefix.chop(1);
    const QString folder = prefix.isEmpty() ? QString() : prefix + u'/';
    const QString search = QString::fromStdString(body.value("search", std::string()));
    const qint64 limit = body.contains("limit") && body["limit"].is_number_integer() ? body["limit"].get<qint64>() : 100;
    const qint64 offset = body.contains("offset") && body["offset"].is_number_integer() ? body["offset"].get<qint64>() : 0;
    const bool descending = body.contains("sortBy") && body["sortBy"].is_object()
                            && body["sortBy"].value("order", std::string("asc")) == "desc";

    const QString sql = u"SELECT name, id, metadata::text, %1, %2, %3 FROM storage.objects "
                        "WHERE bucket_id = $1 AND starts_with(name, $2)"_qs.arg(
                            isoTime.arg(u"created_at"_qs), isoTime.arg(u"updated_at"_qs),
                            isoTime.arg(u"last_accessed_at"_qs));
    RequestTransaction transaction(ThreadConnection::get(m_config.conninfo), caller.role, caller.claims, true,
                                   {sql, {bucket, folder}}, true);
    const PgResult &result = transaction.firstResult();
    // An entry per direct child: a file, or a folder (null id and metadata) standing for all below it.
    std::map<QString, Json> entries;
    for (int row = 0; row < result.rows(); ++row) {
        const QString below = result.value(row, 0).mid(folder.size());
        const qsizetype slash = below.indexOf(u'/');
        const QString name = slash < 0 ? below : below.left(slash);
        if (!search.isEmpty() && !name.startsWith(search, Qt::CaseInsensitive))
            continue;
        if (slash >= 0) {
            entries.try_emplace(name, Json{{"name", name.toStdString()}, {"id", nullptr}, {"updated_at", nullptr},
                                           {"created_at", nullptr}, {"last_accessed_at", nullptr},
                                           {"metadata", nullptr}});
        } else {
            entries[name] = Json{{"name", name.toStdString()},
                                 {"id", result.value(row, 1).toStdString()},
                                 {"updated_at", result.value(row, 4).toStdString()},
                                 {"created_at", result.value(row, 3).toStdString()},
                                 {"last_accessed_at", result.value(row, 5).toStdString()},
                                 {"metadata", Json::parse(result.value(row, 2).toStdString(), nullptr, false)}};
        }
    }
    std::vector<Json> ordered;
    for (auto &[name, entry] : entries)
        ordered.push_back(std::move(entry));
    if (descending)
        std::reverse(ordered.begin(), ordered.end());
    Json answer = Json::array();
    for (qint64 i = std::max<qint64>(0, offset); i < qint64(ordered.size()) && qint64(answer.size()) < limit; ++i)
        answer.push_back(ordered[size_t(i)]);
    return HttpReply::json(200, QByteArray::fromStdString(answer.dump()));
}

HttpReply StorageApi::sign(const HttpRequest &request, const QString &bucket, const QStringList &names, bool batch)
{
    const Caller caller = Caller::fromRequest(request, m_config.jwtSecret);
    if (!ObjectPath::isValidBucket(bucket))
        throw StorageError(400, u"InvalidBucketName"_qs, u"Invalid bucket name"_qs);
    const Json body = bodyOf(request);
    const qint64 expiresIn = expiryOf(body);
    const QStringList wanted = batch ? namesOf(body, "paths") : names;
    // Only objects the caller may read are signed. A whole catalogue asks for
    // a hundred thousand paths and more: the array is looked up through a hash
    // of its items, where a list read from JSON was probed item by item.
    const QString sql = u"SELECT name FROM storage.objects WHERE bucket_id = $1 AND name = ANY ($2::text[])"_qs;
    RequestTransaction transaction(ThreadConnection::get(m_config.conninfo), caller.role, caller.claims, true,
                                   {sql, {bucket, SqlBuilder::arrayLiteral(wanted)}}, true);
    QSet<QString> readable;
    readable.reserve(transaction.firstResult().rows());
    for (int row = 0; row < transaction.firstResult().rows(); ++row)
        readable.insert(transaction.firstResult().value(row, 0));
    // One time for the whole request: its tokens are issued together.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto signedUrl = [&](const QString &name) {
        const ObjectPath path{bucket, name};
        return "/object/sign/" + encodedKey(path) + "?token=" + m_tokens.sign(path.key(), expiresIn, now);
    };
    if (!batch) {
        if (!readable.contains(names.front()))
            throw notFound();
        const Json answer{{"signedURL", signedUrl(names.front()).toStdString()}};
        return HttpReply::json(200, QByteArray::fromStdString(answer.dump()));
    }
    // Each item is written on its own (in the form the whole list's dump gives
    // it) on several threads, then joined in the order asked.
    const auto itemOf = [&](const QString &name) {
        const bool ok = readable.contains(name);
        const Json item{{"error", ok ? Json() : Json("Either the object does not exist or you do not have access to it")},
                        {"path", name.toStdString()},
                        {"signedURL", ok ? Json(signedUrl(name).toStdString()) : Json()}};
        return QByteArray::fromStdString(item.dump());
    };
    const QList<QByteArray> items = QtConcurrent::blockingMapped<QList<QByteArray>>(wanted, itemOf);
    QByteArray answer;
    answer.reserve(std::accumulate(items.cbegin(), items.cend(), qsizetype(2),
                                   [](qsizetype sum, const QByteArray &item) { return sum + item.size() + 1; }));
    answer.append('[');
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            answer.append(',');
        answer.append(items[i]);
    }
    answer.append(']');
    return HttpReply::json(200, std::move(answer));
}

} // namespace hortana::cloud
