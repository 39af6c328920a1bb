// The change stream of one table.
#include "infrastructure/cloud/realtime_change_stream.h"

#include "infrastructure/cloud/realtime_client.h"

#include "infrastructure/cloud/cloud_errors.h"

#include <QPointer>

namespace hortana::infrastructure {

namespace {

using Json = nlohmann::ordered_json;

QString subscribeError(const QString &details)
{
    return u"RealtimeSubscribeException(status: channelError, details: %1)"_qs.arg(details);
}


bool sameKey(const Json &row, const Json &key, const QStringList &primaryKey)
{
    for (const QString &column : primaryKey) {
        const std::string name = column.toStdString();
        if (!row.contains(name) || !key.contains(name) || row[name] != key[name])
            return false;
    }
    return true;
}

} // namespace

QCoro::Task<> loadRowsInto(QPointer<RealtimeChangeStream> stream, RealtimeChangeStream::Reader reader,
                           CloudQuery query)
{
    try {
        Json rows = co_await reader(std::move(query));
        if (stream)
            stream->onRowsLoaded(std::move(rows));
    } catch (const std::exception &e) {
        if (stream)
            stream->fail(QString::fromUtf8(e.what()));
    }
}

RealtimeChangeStream::RealtimeChangeStream(RealtimeClient &client, Reader reader, QString table,
                                           QStringList primaryKey, std::optional<ChangeStreamFilter> filter)
    : m_client(&client)
    , m_reader(std::move(reader))
    , m_table(std::move(table))
    , m_primaryKey(std::move(primaryKey))
    , m_filter(std::move(filter))
    , m_topic(client.uniqueTopic(m_table))
{
    Json change{{"event", "*"}, {"schema", "public"}, {"table", m_table.toStdString()}};
    if (m_filter)
        change["filter"] = m_filter->text().toStdString();
    const Json config{{"broadcast", {{"self", false}}},
                      {"presence", {{"key", ""}}},
                      {"postgres_changes", Json::array({change})}};
    m_client->join(m_topic, config, this);
}

RealtimeChangeStream::~RealtimeChangeStream()
{
    if (m_client)
        m_client->leave(m_topic);
}

void RealtimeChangeStream::fail(const QString &error)
{
    if (std::exchange(m_failed, true))
        return;
    if (m_client)
        m_client->leave(m_topic);
    Q_EMIT failed(error);
}

void RealtimeChangeStream::onConnectionError(const QString &error)
{
    fail(error);
}

void RealtimeChangeStream::onFrame(const QString &event, const Json &payload)
{
    if (m_failed)
        return;
    if (event == u"phx_reply"_qs && !m_joined) {
        if (realtimeFrameText(payload, "status") != u"ok"_qs) {
            fail(subscribeError(realtimeFrameText(payload.value("response", Json::object()), "reason")));
            return;
        }
        m_joined = true;
        loadRows();
    } else if (event == u"system"_qs && realtimeFrameText(payload, "status") == u"error"_qs) {
        fail(subscribeError(realtimeFrameText(payload, "message")));
    } else if (event == u"phx_error"_qs || event == u"phx_close"_qs) {
        fail(subscribeError(u"the channel was closed by the server (%1)"_qs.arg(event)));
    } else if (event == u"postgres_changes"_qs) {
        const Json change = payload.value("data", Json::object());
        if (!m_rows) {
            m_pending.push_back(change);
            return;
        }
        if (apply(*m_rows, m_primaryKey, change))
            Q_EMIT rowsChanged(*m_rows);
    }
}

void RealtimeChangeStream::loadRows()
{
    CloudQuery query = CloudQuery::from(m_table).select(u"*"_qs);
    if (m_filter && m_filter->op == ChangeStreamFilter::Op::Eq)
        query.eq(m_filter->column, m_filter->values.value(0, FilterValue(nullptr)));
    else if (m_filter)
        query.in(m_filter->column, m_filter->values);
    loadRowsInto(QPointer<RealtimeChangeStream>(this), m_reader, std::move(query));
}

void RealtimeChangeStream::onRowsLoaded(Json rows)
{
    if (m_failed)
        return;
    if (!rows.is_array()) {
        fail(u"the rows of %1 are not a list"_qs.arg(m_table));
        return;
    }
    // Changes that arrived during the read: re-applying one the read already
    // holds replaces the row by key, so nothing doubles.
    for (const Json &change : std::exchange(m_pending, {}))
        (void)apply(rows, m_primaryKey, change);
    m_rows = std::move(rows);
    Q_EMIT rowsChanged(*m_rows);
}

bool RealtimeChangeStream::apply(Json &rows, const QStringList &primaryKey, const Json &change)
{
    const std::string type = change.value("type", std::string());
    const bool isDelete = type == "DELETE";
    const Json &key = isDelete ? change.value("old_record", Json::object()) : change.value("record", Json::object());
    auto existing = std::find_if(rows.begin(), rows.end(),
                                 [&](const Json &row) { return sameKey(row, key, primaryKey); });
    if (isDelete) {
        if (existing == rows.end())
            return false;
        rows.erase(existing);
        return true;
    }
    if (type != "INSERT" && type != "UPDATE")
        return false;
    if (existing != rows.end())
        *existing = change.at("record");
    else
        rows.push_back(change.at("record"));
    return true;
}

} // namespace hortana::infrastructure
