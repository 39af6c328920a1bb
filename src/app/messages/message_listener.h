// The app-wide listener of the signed-in user's message channel
// ("messages-" + user id): each message refreshes the unread badges; a
// dropped channel is joined again after clamp(5·2^n, 5, 60) seconds, never
// sooner than 9 seconds after the previous attempt, one attempt at a time.
#pragma once

#include "infrastructure/cloud/cloud_broadcast_channel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {

class MessageListener final : public QObject
{
    Q_OBJECT

public:
    using ChannelFactory = std::function<std::unique_ptr<infrastructure::CloudBroadcastChannel>(const QString &name)>;
    using Refresh = std::function<void()>;

    static constexpr int minGapSeconds = 9;

    // `msPerSecond` shortens the waits in tests; the app uses real seconds.
    MessageListener(ChannelFactory channels, Refresh refreshBadges, QObject *parent = nullptr, int msPerSecond = 1000);
    ~MessageListener() override;

    // The wait before reconnect attempt `n` (0 for the first after a drop), in seconds.
    [[nodiscard]] static int reconnectDelaySeconds(int attempt);
    [[nodiscard]] static QString channelName(const QString &userId) { return u"messages-"_qs + userId; }

    // Listens to `userId`'s channel, leaving any earlier one.
    void start(const QString &userId);
    void stop();
    // Joins again now (as soon as the 9-second gap allows) unless joined or waiting.
    void reconnect();

    // The clock the 9-second gap is measured on, in milliseconds; tests pass one they advance.
    void setClock(std::function<qint64()> nowMs) { m_nowMs = std::move(nowMs); }

    [[nodiscard]] bool isSubscribed() const { return m_subscribed; }
    [[nodiscard]] QString userId() const { return m_userId; }

signals:
    void subscribed();
    void messageReceived(const QString &event);
    // A drop was met: the next attempt comes after `delayMs`.
    void reconnectScheduled(int delayMs);

private:
    void join();
    void onFailed(const QString &error);
    void scheduleAttempt(int delayMs);
    [[nodiscard]] int gapRemainingMs() const;

    ChannelFactory m_channels;
    Refresh m_refresh;
    int m_msPerSecond;
    QString m_userId;
    std::unique_ptr<infrastructure::CloudBroadcastChannel> m_channel;
    QTimer m_retry;
    QElapsedTimer m_started;
    std::function<qint64()> m_nowMs;
    std::optional<qint64> m_lastAttemptMs;
    int m_failures = 0;
    bool m_subscribed = false;
    bool m_everSubscribed = false;
};

} // namespace hortana::app
