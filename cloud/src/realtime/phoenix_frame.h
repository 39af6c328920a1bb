// One message of the channel protocol (JSON object form, vsn 1.0.0):
// topic, event, payload, ref and join_ref.
#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

#include <optional>

namespace hortana::cloud {

struct PhoenixFrame
{
    QString topic;
    QString event;
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    std::optional<QString> ref;
    std::optional<QString> joinRef;

    // nullopt when the text is not a JSON object with a text topic and event.
    [[nodiscard]] static std::optional<PhoenixFrame> parse(const QByteArray &text);
    [[nodiscard]] QByteArray serialize() const;

    // A "phx_reply" to `request` with `status` ("ok" or "error") and `response`.
    [[nodiscard]] static PhoenixFrame reply(const PhoenixFrame &request, const QString &status,
                                            nlohmann::ordered_json response = nlohmann::ordered_json::object());
};

} // namespace hortana::cloud
