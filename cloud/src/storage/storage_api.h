// The /storage/v1 endpoints: upload, download, remove, list and sign objects
// of the buckets, each object's row checked against the caller's rights.
#pragma once

#include "core/http_exchange.h"
#include "core/server_config.h"
#include "storage/object_files.h"
#include "storage/signed_url_token.h"

namespace hortana::cloud {

class StorageApi final
{
public:
    explicit StorageApi(const ServerConfig &config);

    // Runs on a worker thread; never throws. `route` is the path after "/storage/v1/".
    [[nodiscard]] HttpReply handle(const HttpRequest &request, const QString &route);

    [[nodiscard]] const ObjectFiles &files() const { return m_files; }

private:
    [[nodiscard]] HttpReply dispatch(const HttpRequest &request, const QStringList &parts);
    [[nodiscard]] HttpReply upload(const HttpRequest &request, const ObjectPath &path, bool update);
    [[nodiscard]] HttpReply download(const HttpRequest &request, const ObjectPath &path);
    [[nodiscard]] HttpReply downloadPublic(const ObjectPath &path);
    [[nodiscard]] HttpReply downloadSigned(const HttpRequest &request, const ObjectPath &path);
    [[nodiscard]] HttpReply remove(const HttpRequest &request, const QString &bucket, const QStringList &names);
    [[nodiscard]] HttpReply list(const HttpRequest &request, const QString &bucket);
    [[nodiscard]] HttpReply sign(const HttpRequest &request, const QString &bucket, const QStringList &names,
                                 bool batch);
    // The object's bytes as an answer, its type and cache rules from `metadata` (JSON text).
    [[nodiscard]] HttpReply objectReply(const ObjectPath &path, const QString &metadata) const;

    const ServerConfig &m_config;
    ObjectFiles m_files;
    SignedUrlToken m_tokens;
};

} // namespace hortana::cloud
