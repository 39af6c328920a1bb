// Usage analytics: events queued in the preferences and sent in batches.
#pragma once

#include "infrastructure/preferences/key_value_store.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {

// Queues at most 500 events (the oldest are dropped), saves the queue after
// every add, and flushes at 40 events, every 60 s and when the app pauses,
// one flush at a time. Nothing here ever fails towards the caller.
class AnalyticsHelper final : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxQueued = 500;
    static constexpr int flushAt = 40;
    static constexpr int flushIntervalMs = 60000;
    static constexpr auto queueKey = "analytics_queue";

    // Sends one batch (a JSON array of events); true when the cloud took it.
    using Sender = std::function<QCoro::Task<bool>(nlohmann::ordered_json events)>;
    // The signed-in user's id, only when that user allows personal logging.
    using UserIdProvider = std::function<std::optional<QString>()>;

    AnalyticsHelper(std::shared_ptr<infrastructure::KeyValueStore> store, Sender sender,
                    UserIdProvider userId = {}, QString device = {}, QString appVersion = {},
                    QObject *parent = nullptr);

    void track(const QString &eventName, const nlohmann::ordered_json &metadata = nlohmann::ordered_json::object(),
               const QString &screen = {}, std::optional<double> seconds = std::nullopt);

    // Sends what is queued; events stay queued when sending fails.
    QCoro::Task<> flush();
    // The app goes to the background.
    void onPause() { flush(); }

    [[nodiscard]] qsizetype queued() const { return qsizetype(m_queue.size()); }
    [[nodiscard]] bool isFlushing() const { return m_flushing; }

    // Metadata values that are not texts, numbers, booleans, lists or maps are stored as text.
    [[nodiscard]] static nlohmann::ordered_json sanitised(const nlohmann::ordered_json &metadata);

private:
    void save();

    std::shared_ptr<infrastructure::KeyValueStore> m_store;
    Sender m_sender;
    UserIdProvider m_userId;
    QString m_device;
    QString m_appVersion;
    std::deque<nlohmann::ordered_json> m_queue;
    QTimer m_timer;
    bool m_flushing = false;
    std::size_t m_droppedWhileFlushing = 0;
};

} // namespace hortana::app
