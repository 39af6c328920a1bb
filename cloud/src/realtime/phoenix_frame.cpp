// Reading and writing channel protocol messages.
#include "realtime/phoenix_frame.h"

namespace hortana::cloud {

std::optional<QString> phoenixRefOf(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    return std::nullopt;
}

nlohmann::ordered_json phoenixRefJson(const std::optional<QString> &ref)
{
    return ref ? nlohmann::ordered_json(ref->toStdString()) : nlohmann::ordered_json();
}

std::optional<PhoenixFrame> PhoenixFrame::parse(const QByteArray &text)
{
    const auto json = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    const auto topic = json.find("topic");
    const auto event = json.find("event");
    if (topic == json.end() || !topic->is_string() || event == json.end() || !event->is_string())
        return std::nullopt;
    PhoenixFrame frame;
    frame.topic = QString::fromStdString(topic->get<std::string>());
    frame.event = QString::fromStdString(event->get<std::string>());
    if (const auto payload = json.find("payload"); payload != json.end() && payload->is_object())
        frame.payload = *payload;
    if (const auto ref = json.find("ref"); ref != json.end())
        frame.ref = phoenixRefOf(*ref);
    if (const auto joinRef = json.find("join_ref"); joinRef != json.end())
        frame.joinRef = phoenixRefOf(*joinRef);
    return frame;
}

QByteArray PhoenixFrame::serialize() const
{
    const nlohmann::ordered_json json{{"topic", topic.toStdString()},
                                      {"event", event.toStdString()},
                                      {"payload", payload},
                                      {"ref", phoenixRefJson(ref)},
                                      {"join_ref", phoenixRefJson(joinRef)}};
    return QByteArray::fromStdString(json.dump());
}

PhoenixFrame PhoenixFrame::reply(const PhoenixFrame &request, const QString &status, nlohmann::ordered_json response)
{
    PhoenixFrame frame{request.topic, u"phx_reply"_qs,
                       {{"status", status.toStdString()}, {"response", std::move(response)}}, request.ref,
                       request.joinRef};
    return frame;
}

} // namespace hortana::cloud
