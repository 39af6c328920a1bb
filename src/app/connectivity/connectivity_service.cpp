// Whether the cloud answers.
#include "app/connectivity/connectivity_service.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QPointer>

#include <algorithm>

namespace hortana::app {

ConnectivityService::ConnectivityService(ConnectivityCubit *platform, QUrl cloudUrl, QString anonKey,
                                         QObject *parent)
    : QObject(parent)
    , m_platform(platform)
    , m_healthUrl(cloudUrl.resolved(QUrl(QStringLiteral("auth/v1/health"))))
    , m_anonKey(std::move(anonKey))
    , m_network(new QNetworkAccessManager(this))
{
    if (!cloudUrl.path().endsWith(u'/')) {
        cloudUrl.setPath(cloudUrl.path() + u'/');
        m_healthUrl = cloudUrl.resolved(QUrl(QStringLiteral("auth/v1/health")));
    }
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { probe(); });
    // A change of interfaces is confirmed (or refuted) by a probe.
    m_platform->listen(this, [this](const ConnectivityState &) { probe(); });
}

void ConnectivityService::setRetryDelays(int firstMs, int longestMs)
{
    m_firstRetryMs = firstMs;
    m_longestRetryMs = longestMs;
    m_nextRetryMs = firstMs;
    if (m_retry.isActive())
        m_retry.start(firstMs);
}

ConnectivityService::~ConnectivityService()
{
    // The manager drops its replies without a finished signal: a probe waiting
    // for one would stay suspended for ever. Aborted here, it resumes now and
    // sees that this service is closing.
    m_closing = true;
    const QList<QNetworkReply *> replies = m_network->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->abort();
}

QMetaObject::Connection ConnectivityService::listenStatus(QObject *context,
                                                          std::function<void(ConnectionStatus)> listener)
{
    listener(m_status);
    return connect(this, &ConnectivityService::statusChanged, context, std::move(listener));
}

QCoro::Task<bool> ConnectivityService::probe()
{
    bool online = false;
    const bool network = m_platform->state().internet && m_healthUrl.isValid();
    if (network) {
        QNetworkRequest request(m_healthUrl);
        request.setTransferTimeout(probeTimeoutMs);
        if (!m_anonKey.isEmpty())
            request.setRawHeader("apikey", m_anonKey.toUtf8());
        QPointer<ConnectivityService> self(this);
        QNetworkReply *reply = m_network->get(request);
        co_await reply;
        if (!self || self->m_closing)
            co_return false;
        // Any HTTP answer, even an error status, means the cloud is reachable.
        online = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        reply->deleteLater();
    }
    m_lastProbe = m_clock();
    scheduleRetry(online || !network);
    setStatus(online ? ConnectionStatus::online : ConnectionStatus::offline);
    co_return online;
}

void ConnectivityService::scheduleRetry(bool settled)
{
    // Online, or without a network (whose return the platform reports): nothing to repeat.
    if (settled) {
        m_retry.stop();
        m_nextRetryMs = m_firstRetryMs;
        return;
    }
    if (m_retry.isActive())
        return;
    m_retry.start(m_nextRetryMs);
    m_nextRetryMs = std::min(m_nextRetryMs * 2, m_longestRetryMs);
}

QCoro::Task<bool> ConnectivityService::isOnlineFresh()
{
    if (m_lastProbe.isValid() && m_lastProbe.msecsTo(m_clock()) < freshForMs)
        co_return m_status == ConnectionStatus::online;
    co_return co_await probe();
}

void ConnectivityService::setStatus(ConnectionStatus status)
{
    if (status == m_status)
        return;
    const ConnectionStatus before = m_status;
    m_status = status;
    emit statusChanged(status);
    if (before == ConnectionStatus::offline && status == ConnectionStatus::online)
        emit reconnected();
}

} // namespace hortana::app
