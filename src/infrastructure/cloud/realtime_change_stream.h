// The change stream of one table over the realtime connection: joins a
// channel with a postgres_changes subscription, reads the table's rows once
// the join succeeds, then applies every change by primary key and emits the
// current rows.
#pragma once

#include "infrastructure/cloud/cloud_change_stream.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/realtime_client.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace hortana::infrastructure {

// A stream must not outlive the RealtimeClient (the service) it came from.
class RealtimeChangeStream final : public CloudChangeStream, private RealtimeChannelListener
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;
    // Reads the rows of a query (the service's execute).
    using Reader = std::function<QCoro::Task<Json>(CloudQuery)>;

    RealtimeChangeStream(RealtimeClient &client, Reader reader, QString table, QStringList primaryKey,
                         std::optional<ChangeStreamFilter> filter);
    ~RealtimeChangeStream() override;

    // Applies one change ("INSERT", "UPDATE", "DELETE" with its record and
    // old record) to `rows` by primary key; false when the rows stay as they
    // were (a row deleted that they never held). Exposed for tests.
    [[nodiscard]] static bool apply(Json &rows, const QStringList &primaryKey, const Json &change);

private:
    void onFrame(const QString &event, const Json &payload) override;
    void onConnectionError(const QString &error) override;
    void fail(const QString &error);
    void loadRows();
    void onRowsLoaded(Json rows);
    friend QCoro::Task<> loadRowsInto(QPointer<RealtimeChangeStream> stream, Reader reader, CloudQuery query);

    // A stream may be deleted later than its client (a subscriber's deleteLater
    // handled after the app's cloud went): it then has no channel to leave.
    QPointer<RealtimeClient> m_client;
    Reader m_reader;
    QString m_table;
    QStringList m_primaryKey;
    std::optional<ChangeStreamFilter> m_filter;
    QString m_topic;
    std::optional<Json> m_rows;      // none until the first read arrives
    std::vector<Json> m_pending;     // changes that arrived before it
    bool m_joined = false;
    bool m_failed = false;
};

} // namespace hortana::infrastructure
