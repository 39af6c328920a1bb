// CloudService over HTTP: the REST interface, the authentication service and
// the storage and functions endpoints of one cloud project.
#pragma once

#include "infrastructure/cloud/cloud_http_client.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/cloud/realtime_client.h"
#include "infrastructure/cloud/rest_request_builder.h"
#include "infrastructure/cloud/supabase_auth.h"
#include "infrastructure/cloud/supabase_functions.h"
#include "infrastructure/cloud/supabase_storage.h"

#include <functional>
#include <memory>

namespace hortana::infrastructure {

class SupabaseCloudService final : public CloudService
{
public:
    SupabaseCloudService(CloudConfig config, std::unique_ptr<SessionStore> store, SupabaseAuth::Clock clock = {});

    // Loads the stored session; await once before the first request.
    [[nodiscard]] QCoro::Task<> initialize();

    void shutDown() override;
    // Requests sent and not yet answered (a test's end waits for none).
    [[nodiscard]] int requestsInFlight() const { return m_http.requestsInFlight(); }
    [[nodiscard]] CloudAuth &auth() override;
    [[nodiscard]] QCoro::Task<Json> execute(CloudQuery query) override;
    [[nodiscard]] QCoro::Task<int> callDeleteUserAccount() override;
    [[nodiscard]] std::unique_ptr<CloudChangeStream> stream(QString table, QStringList primaryKey,
                                                            std::optional<ChangeStreamFilter> filter = {}) override;
    [[nodiscard]] std::unique_ptr<CloudBroadcastChannel> channel(QString name) override;
    [[nodiscard]] std::unique_ptr<ArrivingRows> rpcRows(QString name, Json params) override;
    [[nodiscard]] RealtimeClient &realtime() { return *m_realtime; }

    [[nodiscard]] QCoro::Task<QString> uploadBinary(QString bucket, QString path, QByteArray data,
                                                    StorageFileOptions options = {}) override;
    [[nodiscard]] QCoro::Task<QString> uploadFile(QString bucket, QString path, QString localFile,
                                                  StorageFileOptions options = {}) override;
    [[nodiscard]] QCoro::Task<Json> removeObjects(QString bucket, QStringList paths) override;
    [[nodiscard]] QString publicUrl(const QString &bucket, const QString &path) const override;
    [[nodiscard]] QCoro::Task<QString> createSignedUrl(QString bucket, QString path, int expiresInSeconds) override;
    [[nodiscard]] QCoro::Task<QList<SignedUrl>> createSignedUrls(QString bucket, QStringList paths,
                                                                 int expiresInSeconds) override;
    [[nodiscard]] QCoro::Task<Json> listObjects(QString bucket, QString prefix,
                                                StorageListOptions options = {}) override;
    [[nodiscard]] QCoro::Task<QByteArray> download(QString bucket, QString path) override;
    [[nodiscard]] QCoro::Task<FunctionResponse> invokeFunction(QString name, Json body = Json::object()) override;

    // Rows of a List or MaybeSingle read in the shape asked for (exposed for tests).
    [[nodiscard]] static Json shaped(CloudQuery::Shape shape, Json answer);

private:
    using RowStretches = std::function<void(Json::array_t)>;
    // The answer to `query`; with `stretches`, the elements of a list answer read while
    // it arrives go there instead.
    [[nodiscard]] QCoro::Task<Json> answerOf(CloudQuery query, RowStretches stretches);
    QCoro::Task<> feedRows(QString name, Json params, std::shared_ptr<ArrivingRows::Feed> feed);

    CloudConfig m_config;
    CloudHttpClient m_http;
    RestRequestBuilder m_requests;
    SupabaseAuth m_auth;
    SupabaseStorage m_storage;
    SupabaseFunctions m_functions;
    std::unique_ptr<RealtimeClient> m_realtime;
};

} // namespace hortana::infrastructure
