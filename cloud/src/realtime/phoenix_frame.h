// One message of the channel protocol: topic, event, payload, ref and
// join_ref. Its JSON object form is the 1.0.0 wire form; PhoenixSerializer
// reads and writes both protocol versions.
#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

#include <optional>

namespace hortana::cloud {

// A broadcast a client sent as a binary user broadcast push (2.0.0): the user
// event, its metadata and its payload as the bytes the client sent.
struct UserBroadcast
{
    QString event;
    nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
    bool json = true; // the payload's encoding: JSON text, else raw bytes
    QByteArray payload;
};

struct PhoenixFrame
{
    QString topic;
    QString event;
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    std::optional<QString> ref;
    std::optional<QString> joinRef;
    // Set on a broadcast that came as a binary user broadcast push; `payload`
    // then holds its JSON form ({type, event, payload, meta}) when it has one.
    std::optional<UserBroadcast> userBroadcast;

    // nullopt when the text is not a JSON object with a text topic and event.
    [[nodiscard]] static std::optional<PhoenixFrame> parse(const QByteArray &text);
    [[nodiscard]] QByteArray serialize() const;

    // A "phx_reply" to `request` with `status` ("ok" or "error") and `response`.
    [[nodiscard]] static PhoenixFrame reply(const PhoenixFrame &request, const QString &status,
                                            nlohmann::ordered_json response = nlohmann::ordered_json::object());
};

// A ref as the wire carries it: a text, or a number some clients send; nullopt
// for null or anything else.
[[nodiscard]] std::optional<QString> phoenixRefOf(const nlohmann::ordered_json &value);
[[nodiscard]] nlohmann::ordered_json phoenixRefJson(const std::optional<QString> &ref);

} // namespace hortana::cloud
