// A table's change stream turned into freshly read, filtered row lists that
// never carry an error: changes only trigger a read 300 ms after a burst
// settles, and lost connections, expired tokens and dropped channels
// subscribe again after a wait.
#pragma once

#include "infrastructure/cloud/cloud_change_stream.h"
#include "infrastructure/cloud/cloud_query.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

namespace hortana::infrastructure {

class CloudService;

// Filters of the read, in order: a list value is an in-filter, a text
// starting with "in.(" an in-filter of the integers it lists, anything else
// an equality.
using SafeStreamFilters = std::vector<std::pair<QString, nlohmann::ordered_json>>;

// Deleting the stream cancels it: no timer, no subscription, no emission follows.
class SafeStream final : public QObject
{
    Q_OBJECT

public:
    static constexpr int settleMs = 300;
    static constexpr int hostLookupRetryMs = 10000;
    static constexpr int retryMs = 3000;
    // An error of no known kind: the platform stream stays silent after any
    // error, so the stream subscribes again rather than go dead.
    static constexpr int unexpectedRetryMs = 10000;

    using Json = nlohmann::ordered_json;

    // The stream must not outlive `cloud`.
    SafeStream(CloudService &cloud, QString table, QStringList primaryKey, SafeStreamFilters filters);
    ~SafeStream() override;

    [[nodiscard]] const QString &table() const { return m_table; }
    // The read with the filters applied (exposed for tests).
    [[nodiscard]] static CloudQuery filteredRead(const QString &table, const SafeStreamFilters &filters);

Q_SIGNALS:
    // The table's rows as the filtered read gave them, when they differ from the last list.
    void rowsChanged(const nlohmann::ordered_json &rows);
    // Only without a signed-in user: after the one empty list.
    void finished();

private:
    friend QCoro::Task<> runSafeStreamRead(QPointer<SafeStream> stream, CloudService *cloud, CloudQuery query,
                                          quint64 readId);
    friend QCoro::Task<> refreshThenResubscribe(QPointer<SafeStream> stream, CloudService *cloud);
    friend std::unique_ptr<SafeStream> safeStream(CloudService &cloud, const QString &table,
                                                  const QStringList &primaryKey, SafeStreamFilters filters);

    void start();
    void subscribe();
    void fetchAndAdd();
    void onRead(quint64 readId, Json rows);
    void onChangeError(const QString &error);
    void resubscribeAfter(int ms);
    void dropChanges();

    CloudService &m_cloud;
    QString m_table;
    QStringList m_primaryKey;
    SafeStreamFilters m_filters;
    std::unique_ptr<CloudChangeStream> m_changes;
    QTimer m_settle;
    QTimer m_retry;
    Json m_lastData = Json::array();
    quint64 m_nextRead = 0;
    quint64 m_lastApplied = 0;
};

// The safe stream of `table`; without a signed-in user it emits one empty
// list and then finished(), reading and subscribing nothing.
[[nodiscard]] std::unique_ptr<SafeStream> safeStream(CloudService &cloud, const QString &table,
                                                     const QStringList &primaryKey, SafeStreamFilters filters = {});

} // namespace hortana::infrastructure
