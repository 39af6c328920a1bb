// A broadcast channel of the cloud's realtime service: messages sent to a
// named channel, heard by whoever joined it and may listen to it.
#pragma once

#include <nlohmann/json.hpp>

#include <QObject>

namespace hortana::infrastructure {

// Deleting the channel leaves it. After `failed` it stays silent; a caller
// that wants more joins again.
class CloudBroadcastChannel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // The join was accepted.
    void subscribed();
    // A broadcast: its event name and its payload.
    void received(const QString &event, const nlohmann::ordered_json &payload);
    void failed(const QString &error);
};

} // namespace hortana::infrastructure
