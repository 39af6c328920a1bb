// The one way the app talks to its cloud: table, view and procedure requests,
// storage objects, edge functions, the account-deletion call and the
// authentication client.
#pragma once

#include "infrastructure/cloud/arriving_rows.h"
#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_broadcast_channel.h"
#include "infrastructure/cloud/cloud_change_stream.h"
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_storage_types.h"

#include <QCoroTask>

#include <QStringList>

#include <memory>
#include <optional>

namespace hortana::infrastructure {

// Every operation throws CloudServiceError when the service refuses it,
// CloudSocketError when the cloud cannot be reached, CloudAuthError from auth().
class CloudService
{
public:
    using Json = nlohmann::ordered_json;

    virtual ~CloudService() = default;

    // Ends every request still in flight as unreachable and refuses new ones. The app
    // calls it before it tears down the services that await the cloud: an answer that
    // came later would resume a repository or bloc already destroyed.
    virtual void shutDown() {}

    [[nodiscard]] virtual CloudAuth &auth() = 0;

    // Runs `query` and gives its answer in the query's shape: a JSON array of rows
    // (List), one row (Single), a row or null (MaybeSingle), the procedure's value
    // (Value); null after a write without select().
    [[nodiscard]] virtual QCoro::Task<Json> execute(CloudQuery query) = 0;

    // POST "/functions/v1/delete_user_account" with the session's bearer token and
    // nothing else; gives the HTTP status (only 200 means done).
    [[nodiscard]] virtual QCoro::Task<int> callDeleteUserAccount() = 0;

    // Objects of the storage buckets, at "folder/file" paths inside a bucket.
    // Refusals throw CloudStorageError. Uploads give the object's key "bucket/path".
    [[nodiscard]] virtual QCoro::Task<QString> uploadBinary(QString bucket, QString path, QByteArray data,
                                                            StorageFileOptions options = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QString> uploadFile(QString bucket, QString path, QString localFile,
                                                          StorageFileOptions options = {}) = 0;
    // Gives the objects removed (paths the caller may not remove stay and are left out).
    [[nodiscard]] virtual QCoro::Task<Json> removeObjects(QString bucket, QStringList paths) = 0;
    // The address of an object of a public bucket; no request is made.
    [[nodiscard]] virtual QString publicUrl(const QString &bucket, const QString &path) const = 0;
    [[nodiscard]] virtual QCoro::Task<QString> createSignedUrl(QString bucket, QString path, int expiresInSeconds) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<SignedUrl>> createSignedUrls(QString bucket, QStringList paths,
                                                                         int expiresInSeconds) = 0;
    // The entries directly under `prefix`: files with their metadata, folders with null metadata.
    [[nodiscard]] virtual QCoro::Task<Json> listObjects(QString bucket, QString prefix,
                                                        StorageListOptions options = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QByteArray> download(QString bucket, QString path) = 0;

    // Calls the edge function `name`; a status outside 200..299 throws CloudFunctionError.
    [[nodiscard]] virtual QCoro::Task<FunctionResponse> invokeFunction(QString name, Json body = Json::object()) = 0;
    // The rows of `table` (with its primary-key columns) that the caller may
    // read, through `filter`: emitted after subscribing and after every change.
    [[nodiscard]] virtual std::unique_ptr<CloudChangeStream> stream(QString table, QStringList primaryKey,
                                                                    std::optional<ChangeStreamFilter> filter = {}) = 0;

    // Joins the broadcast channel `name` (such as "messages-" + a user id).
    [[nodiscard]] virtual std::unique_ptr<CloudBroadcastChannel> channel(QString name) = 0;

    // The procedure's answer, a list, taken stretch by stretch while it still arrives
    // (rpc() gives it once all of it is read). The call runs on its own; its failures,
    // and an answer that is no list, come out of the rows' next().
    [[nodiscard]] virtual std::unique_ptr<ArrivingRows> rpcRows(QString name, Json params) = 0;

    [[nodiscard]] QCoro::Task<Json> list(CloudQuery query);
    // Exactly one row; none or several is a CloudServiceError with code "PGRST116".
    [[nodiscard]] QCoro::Task<Json> single(CloudQuery query);
    // nullopt when no row matches; several rows is a "PGRST116" error.
    [[nodiscard]] QCoro::Task<std::optional<Json>> maybeSingle(CloudQuery query);
    [[nodiscard]] QCoro::Task<Json> rpc(QString name, Json params = Json::object());
};

} // namespace hortana::infrastructure
