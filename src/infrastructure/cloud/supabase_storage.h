// The storage client over the cloud's /storage/v1 endpoints: objects of the
// buckets uploaded, downloaded, listed, removed and signed.
#pragma once

#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_config.h"
#include "infrastructure/cloud/cloud_http_client.h"
#include "infrastructure/cloud/cloud_storage_types.h"

#include <QCoroTask>

#include <QList>
#include <QStringList>

namespace hortana::infrastructure {

class SupabaseStorage final
{
public:
    using Json = nlohmann::ordered_json;

    SupabaseStorage(CloudConfig config, CloudHttpClient &http, CloudAuth &auth);

    // Each throws CloudStorageError when the service refuses, CloudSocketError when unreachable.
    [[nodiscard]] QCoro::Task<QString> uploadBinary(QString bucket, QString path, QByteArray data,
                                                    StorageFileOptions options);
    // Throws CloudStorageError (status 0) when the local file cannot be read.
    [[nodiscard]] QCoro::Task<QString> uploadFile(QString bucket, QString path, QString localFile,
                                                  StorageFileOptions options);
    [[nodiscard]] QCoro::Task<Json> remove(QString bucket, QStringList paths);
    // Throws CloudStorageError for a path with "." or ".." parts.
    [[nodiscard]] QString publicUrl(const QString &bucket, const QString &path) const;
    [[nodiscard]] QCoro::Task<QString> createSignedUrl(QString bucket, QString path, int expiresInSeconds);
    [[nodiscard]] QCoro::Task<QList<SignedUrl>> createSignedUrls(QString bucket, QStringList paths,
                                                                 int expiresInSeconds);
    [[nodiscard]] QCoro::Task<Json> list(QString bucket, QString prefix, StorageListOptions options);
    [[nodiscard]] QCoro::Task<QByteArray> download(QString bucket, QString path);

    // "/storage/v1/<route>/<bucket>/<path>" with each path part encoded; a "." or
    // ".." part throws CloudStorageError (400) before anything is sent.
    [[nodiscard]] static QByteArray objectRoute(const QByteArray &route, const QString &bucket, const QString &path);

private:
    [[nodiscard]] QCoro::Task<CloudHttpResponse> send(QByteArray method, QByteArray route, QByteArray body,
                                                      QList<std::pair<QByteArray, QByteArray>> headers);
    // The absolute address of a signed URL the service gives relative to /storage/v1.
    [[nodiscard]] QString absoluteSignedUrl(const QString &relative) const;

    CloudConfig m_config;
    CloudHttpClient &m_http;
    CloudAuth &m_auth;
    // Expires with the storage: a request that waited for a worker thread checks it before it
    // touches the storage again, since the worker's answer can come after the app has closed
    // its cloud client.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace hortana::infrastructure
