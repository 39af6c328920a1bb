// Usage analytics: queue, persistence and batched sending.
#include "app/analytics/analytics_helper.h"

#include "domain/core/db_time.h"

#include <QPointer>

#include <cstdio>

namespace hortana::app {

namespace {
// A failure here must not go through the logger: its sink feeds analytics.
void reportOwnFailure(const char *what)
{
    std::fprintf(stderr, "Analytics track failed: %s\n", what);
}
} // namespace

AnalyticsHelper::AnalyticsHelper(std::shared_ptr<infrastructure::KeyValueStore> store, Sender sender,
                                 UserIdProvider userId, QString device, QString appVersion, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_sender(std::move(sender))
    , m_userId(std::move(userId))
    , m_device(std::move(device))
    , m_appVersion(std::move(appVersion))
{
    if (m_store) {
        if (const auto saved = m_store->getString(QString::fromLatin1(queueKey))) {
            const auto events = nlohmann::ordered_json::parse(saved->toStdString(), nullptr, false);
            if (events.is_array()) {
                for (const auto &event : events)
                    m_queue.push_back(event);
            }
        }
    }
    while (m_queue.size() > maxQueued)
        m_queue.pop_front();
    m_timer.setInterval(flushIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { flush(); });
    m_timer.start();
}

nlohmann::ordered_json AnalyticsHelper::sanitised(const nlohmann::ordered_json &metadata)
{
    if (!metadata.is_object())
        return nlohmann::ordered_json::object();
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto &[key, value] : metadata.items()) {
        if (value.is_string() || value.is_number() || value.is_boolean() || value.is_array() || value.is_object())
            out[key] = value;
        else
            out[key] = value.dump();
    }
    return out;
}

void AnalyticsHelper::track(const QString &eventName, const nlohmann::ordered_json &metadata, const QString &screen,
                            std::optional<double> seconds)
{
    try {
        nlohmann::ordered_json meta = sanitised(metadata);
        meta["device"] = m_device.toStdString();
        meta["app_version"] = m_appVersion.toStdString();
        nlohmann::ordered_json event = nlohmann::ordered_json::object();
        const std::optional<QString> userId = m_userId ? m_userId() : std::nullopt;
        event["user_id"] = userId ? nlohmann::ordered_json(userId->toStdString()) : nlohmann::ordered_json();
        event["event"] = eventName.toStdString();
        event["screen"] = screen.isEmpty() ? nlohmann::ordered_json() : nlohmann::ordered_json(screen.toStdString());
        event["metadata"] = std::move(meta);
        event["seconds"] = seconds ? nlohmann::ordered_json(*seconds) : nlohmann::ordered_json();
        event["created_at"] = domain::DbTime::nowIso().toStdString();
        m_queue.push_back(std::move(event));
        while (m_queue.size() > maxQueued) {
            m_queue.pop_front();
            if (m_flushing)
                ++m_droppedWhileFlushing;
        }
        save();
        if (m_queue.size() >= flushAt)
            flush();
    } catch (const std::exception &e) {
        reportOwnFailure(e.what());
    }
}

QCoro::Task<> AnalyticsHelper::flush()
{
    if (m_flushing || m_queue.empty() || !m_sender)
        co_return;
    m_flushing = true;
    m_droppedWhileFlushing = 0;
    QPointer<AnalyticsHelper> self(this);
    const std::size_t count = m_queue.size();
    nlohmann::ordered_json batch = nlohmann::ordered_json::array();
    for (const auto &event : m_queue)
        batch.push_back(event);
    bool sent = false;
    try {
        sent = co_await m_sender(std::move(batch));
    } catch (const std::exception &e) {
        reportOwnFailure(e.what());
    }
    if (!self)
        co_return;
    if (sent) {
        // Events added while the batch was out stay queued for the next flush.
        // Those of the batch that overflowed meanwhile are gone already.
        const std::size_t sentLeft = count - std::min(count, m_droppedWhileFlushing);
        const std::size_t drop = std::min(sentLeft, m_queue.size());
        m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(drop));
        save();
    }
    m_flushing = false;
}

void AnalyticsHelper::save()
{
    if (!m_store)
        return;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const auto &event : m_queue)
        events.push_back(event);
    m_store->setString(QString::fromLatin1(queueKey), QString::fromStdString(events.dump()));
}

} // namespace hortana::app
