// The message-channel listener.
#include "app/messages/message_listener.h"

#include "domain/core/logger.h"

#include <algorithm>
#include <utility>

namespace hortana::app {

MessageListener::MessageListener(ChannelFactory channels, Refresh refreshBadges, QObject *parent, int msPerSecond)
    : QObject(parent)
    , m_channels(std::move(channels))
    , m_refresh(std::move(refreshBadges))
    , m_msPerSecond(msPerSecond)
{
    m_started.start();
    m_nowMs = [this] { return m_started.elapsed(); };
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &MessageListener::join);
}

MessageListener::~MessageListener() = default;

int MessageListener::reconnectDelaySeconds(int attempt)
{
    const int exponent = std::clamp(attempt, 0, 4);
    return std::clamp(5 * (1 << exponent), 5, 60);
}

void MessageListener::start(const QString &userId)
{
    stop();
    if (userId.isEmpty() || !m_channels)
        return;
    m_userId = userId;
    join();
}

void MessageListener::stop()
{
    m_retry.stop();
    m_channel.reset();
    m_userId.clear();
    m_failures = 0;
    m_subscribed = false;
    m_everSubscribed = false;
}

void MessageListener::reconnect()
{
    if (m_userId.isEmpty() || m_subscribed || m_channel || m_retry.isActive())
        return;
    scheduleAttempt(gapRemainingMs());
}

int MessageListener::gapRemainingMs() const
{
    if (!m_lastAttemptMs)
        return 0;
    return int(std::max<qint64>(0, qint64(minGapSeconds) * m_msPerSecond - (m_nowMs() - *m_lastAttemptMs)));
}

void MessageListener::scheduleAttempt(int delayMs)
{
    emit reconnectScheduled(delayMs);
    m_retry.start(delayMs);
}

void MessageListener::join()
{
    if (m_userId.isEmpty())
        return;
    m_lastAttemptMs = m_nowMs();
    m_subscribed = false;
    m_channel = m_channels(channelName(m_userId));
    if (!m_channel) {
        onFailed(u"no realtime channel"_qs);
        return;
    }
    auto *channel = m_channel.get();
    connect(channel, &infrastructure::CloudBroadcastChannel::subscribed, this, [this] {
        m_subscribed = true;
        m_failures = 0;
        // Messages may have come while the channel was down.
        if (std::exchange(m_everSubscribed, true) && m_refresh)
            m_refresh();
        emit subscribed();
    });
    connect(channel, &infrastructure::CloudBroadcastChannel::received, this,
            [this](const QString &event, const nlohmann::ordered_json &) {
                if (m_refresh)
                    m_refresh();
                emit messageReceived(event);
            });
    connect(channel, &infrastructure::CloudBroadcastChannel::failed, this, &MessageListener::onFailed);
}

void MessageListener::onFailed(const QString &error)
{
    domain::logger.error(u"Message channel dropped"_qs, error);
    m_subscribed = false;
    // The channel is inside its own signal: let it go on the next turn.
    if (m_channel)
        m_channel.release()->deleteLater();
    if (m_userId.isEmpty() || m_retry.isActive())
        return;
    const int delayMs = std::max(reconnectDelaySeconds(m_failures) * m_msPerSecond, gapRemainingMs());
    ++m_failures;
    scheduleAttempt(delayMs);
}

} // namespace hortana::app
