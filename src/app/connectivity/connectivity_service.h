// Whether the cloud answers: the platform's state confirmed by an HTTP probe
// of the cloud's auth health endpoint.
#pragma once

#include "app/connectivity/connectivity_cubit.h"

#include <QCoroTask>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace hortana::app {

enum class ConnectionStatus { unknown, online, offline };

class ConnectivityService final : public QObject
{
    Q_OBJECT

public:
    static constexpr int probeTimeoutMs = 3000;
    static constexpr qint64 freshForMs = 30000;
    // A probe that found a network but no answer is repeated after 5 s, then after twice
    // as long each time up to a minute, until the cloud answers.
    static constexpr int firstRetryMs = 5000;
    static constexpr int longestRetryMs = 60000;

    // `cloudUrl` is the project's base URL; `anonKey` goes out as "apikey".
    ConnectivityService(ConnectivityCubit *platform, QUrl cloudUrl, QString anonKey, QObject *parent = nullptr);
    // A probe still waiting for its answer ends (false, status unchanged).
    ~ConnectivityService() override;

    [[nodiscard]] ConnectionStatus status() const { return m_status; }
    // Calls `listener` with the current status now and with every change after.
    QMetaObject::Connection listenStatus(QObject *context, std::function<void(ConnectionStatus)> listener);

    // Offline when no interface is up; else any answer of the health
    // endpoint within 3 s counts as online. Never fails.
    QCoro::Task<bool> probe();
    // The last result when younger than 30 s, else a new probe.
    QCoro::Task<bool> isOnlineFresh();

    // For tests: the clock that dates probes, and shorter waits between repeated probes.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setRetryDelays(int firstMs, int longestMs);

signals:
    void statusChanged(hortana::app::ConnectionStatus status);
    // Each time the status comes back online after being offline.
    void reconnected();

private:
    void setStatus(ConnectionStatus status);
    void scheduleRetry(bool settled);

    ConnectivityCubit *m_platform;
    QUrl m_healthUrl;
    QString m_anonKey;
    QNetworkAccessManager *m_network; // a child, so it outlives guards during destruction
    ConnectionStatus m_status = ConnectionStatus::unknown;
    QDateTime m_lastProbe;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    bool m_closing = false;
    // One slow answer (a busy machine, a weak network) must not leave the app offline
    // until the platform next reports a change of interfaces.
    QTimer m_retry;
    int m_firstRetryMs = firstRetryMs;
    int m_longestRetryMs = longestRetryMs;
    int m_nextRetryMs = firstRetryMs;
};

} // namespace hortana::app
