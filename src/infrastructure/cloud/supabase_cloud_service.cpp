// CloudService over HTTP.
#include "infrastructure/cloud/supabase_cloud_service.h"

#include "infrastructure/cloud/cloud_response.h"
#include "infrastructure/cloud/realtime_broadcast_channel.h"
#include "infrastructure/cloud/realtime_change_stream.h"

#include <stdexcept>

namespace hortana::infrastructure {

namespace {

CloudServiceError notOneRow(qsizetype count)
{
    return CloudServiceError(u"PGRST116"_qs, u"JSON object requested, multiple (or no) rows returned"_qs,
                             u"The result contains %1 rows"_qs.arg(count), QString(), 406);
}

} // namespace

SupabaseCloudService::SupabaseCloudService(CloudConfig config, std::unique_ptr<SessionStore> store,
                                           SupabaseAuth::Clock clock)
    : m_config(config)
    , m_http(config.timeoutMs)
    , m_requests(config)
    , m_auth(config, m_http, std::move(store), std::move(clock))
    , m_storage(config, m_http, m_auth)
    , m_functions(config, m_http, m_auth)
    , m_realtime(std::make_unique<RealtimeClient>(config, m_auth))
{
}

QCoro::Task<> SupabaseCloudService::initialize()
{
    co_await m_auth.initialize();
}

void SupabaseCloudService::shutDown()
{
    m_http.shutDown();
}

CloudAuth &SupabaseCloudService::auth()
{
    return m_auth;
}

CloudService::Json SupabaseCloudService::shaped(CloudQuery::Shape shape, Json answer)
{
    switch (shape) {
    case CloudQuery::Shape::List:
    case CloudQuery::Shape::Value:
        return answer;
    case CloudQuery::Shape::Single:
        // The object header gives one object; a list here means a server that ignored it.
        if (!answer.is_array())
            return answer;
        if (answer.size() != 1)
            throw notOneRow(qsizetype(answer.size()));
        return answer.front();
    case CloudQuery::Shape::MaybeSingle:
        if (!answer.is_array())
            return answer;
        if (answer.empty())
            return Json();
        if (answer.size() > 1)
            throw notOneRow(qsizetype(answer.size()));
        return answer.front();
    }
    return answer;
}

QCoro::Task<CloudService::Json> SupabaseCloudService::execute(CloudQuery query)
{
    const CloudQuery::Shape shape = query.shape();
    auto answering = answerOf(std::move(query), {});
    Json answer = co_await std::move(answering);
    co_return shaped(shape, std::move(answer));
}

QCoro::Task<CloudService::Json> SupabaseCloudService::answerOf(CloudQuery query, RowStretches stretches)
{
    const QString token = co_await m_auth.accessToken();
    CloudHttpRequest request = m_requests.build(query, token);
    // A whole catalogue is read while it arrives, not only once all of it came.
    request.readJsonWhileArriving = true;
    request.jsonStretches = std::move(stretches);
    CloudHttpResponse response = co_await m_http.send(std::move(request));
    if (!response.ok())
        throw CloudResponse::serviceError(response);
    Json answer;
    if (response.json)
        answer = std::move(*response.json);
    else
        answer = co_await CloudResponse::jsonOffThread(response);
    co_return answer;
}

std::unique_ptr<ArrivingRows> SupabaseCloudService::rpcRows(QString name, Json params)
{
    auto rows = std::make_unique<ArrivingRows>();
    // Left to run on its own: it ends by ending the feed, whether or not anyone still takes from it.
    (void)feedRows(std::move(name), std::move(params), rows->feed());
    return rows;
}

QCoro::Task<> SupabaseCloudService::feedRows(QString name, Json params, std::shared_ptr<ArrivingRows::Feed> feed)
{
    try {
        auto answering = answerOf(CloudQuery::rpc(name, std::move(params)),
                                  [feed](Json::array_t rows) { feed->add(std::move(rows)); });
        // What was not handed on while it arrived: a short answer, read once all of it came.
        Json rest = co_await std::move(answering);
        if (!rest.is_array())
            throw std::runtime_error(name.toStdString() + " did not answer a list");
        if (!rest.empty())
            feed->add(std::move(rest.get_ref<Json::array_t &>()));
        feed->finish();
    } catch (...) {
        feed->fail(std::current_exception());
    }
}

QCoro::Task<int> SupabaseCloudService::callDeleteUserAccount()
{
    const QString token = co_await m_auth.accessToken();
    CloudHttpRequest request;
    request.method = "POST";
    request.url = RestRequestBuilder::endpoint(m_config.url, "/functions/v1/delete_user_account");
    request.setHeader("Authorization", "Bearer " + token.toUtf8());
    const CloudHttpResponse response = co_await m_http.send(std::move(request));
    co_return response.status;
}

QCoro::Task<QString> SupabaseCloudService::uploadBinary(QString bucket, QString path, QByteArray data,
                                                        StorageFileOptions options)
{
    return m_storage.uploadBinary(std::move(bucket), std::move(path), std::move(data), std::move(options));
}

QCoro::Task<QString> SupabaseCloudService::uploadFile(QString bucket, QString path, QString localFile,
                                                      StorageFileOptions options)
{
    return m_storage.uploadFile(std::move(bucket), std::move(path), std::move(localFile), std::move(options));
}

QCoro::Task<CloudService::Json> SupabaseCloudService::removeObjects(QString bucket, QStringList paths)
{
    return m_storage.remove(std::move(bucket), std::move(paths));
}

QString SupabaseCloudService::publicUrl(const QString &bucket, const QString &path) const
{
    return m_storage.publicUrl(bucket, path);
}

QCoro::Task<QString> SupabaseCloudService::createSignedUrl(QString bucket, QString path, int expiresInSeconds)
{
    return m_storage.createSignedUrl(std::move(bucket), std::move(path), expiresInSeconds);
}

QCoro::Task<QList<SignedUrl>> SupabaseCloudService::createSignedUrls(QString bucket, QStringList paths,
                                                                     int expiresInSeconds)
{
    return m_storage.createSignedUrls(std::move(bucket), std::move(paths), expiresInSeconds);
}

QCoro::Task<CloudService::Json> SupabaseCloudService::listObjects(QString bucket, QString prefix,
                                                                  StorageListOptions options)
{
    return m_storage.list(std::move(bucket), std::move(prefix), std::move(options));
}

QCoro::Task<QByteArray> SupabaseCloudService::download(QString bucket, QString path)
{
    return m_storage.download(std::move(bucket), std::move(path));
}

QCoro::Task<FunctionResponse> SupabaseCloudService::invokeFunction(QString name, Json body)
{
    return m_functions.invoke(std::move(name), std::move(body));
}

std::unique_ptr<CloudChangeStream> SupabaseCloudService::stream(QString table, QStringList primaryKey,
                                                               std::optional<ChangeStreamFilter> filter)
{
    return std::make_unique<RealtimeChangeStream>(
        *m_realtime, [this](CloudQuery query) { return execute(std::move(query)); }, std::move(table),
        std::move(primaryKey), std::move(filter));
}

std::unique_ptr<CloudBroadcastChannel> SupabaseCloudService::channel(QString name)
{
    return std::make_unique<RealtimeBroadcastChannel>(*m_realtime, name);
}

} // namespace hortana::infrastructure
