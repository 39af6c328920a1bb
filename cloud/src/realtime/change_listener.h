// Listens for the row-change notices of the realtime triggers on a libpq
// connection of its own, polled by the event loop; reconnects when it drops.
#pragma once

#include "db/pg_connection.h"

#include <nlohmann/json.hpp>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace hortana::cloud {

class ChangeListener final : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *channel = "hortana_realtime";

    explicit ChangeListener(QString conninfo, QObject *parent = nullptr);
    ~ChangeListener() override;

    // Connects and listens; on failure retries every second.
    void start();

Q_SIGNALS:
    // {"schema", "table", "type", "key", "commit_timestamp"} of one committed change.
    void changed(const nlohmann::json &change);

private:
    void connectNow();
    void drain();

    QString m_conninfo;
    std::unique_ptr<PgConnection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
};

} // namespace hortana::cloud
