// One HTTP request of the cloud client and its answer, independent of the network.
#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <utility>

namespace hortana::infrastructure {

struct CloudHttpRequest
{
    QByteArray method;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // A large successful answer that is a JSON list is read while it arrives
    // and handed over as `json`.
    bool readJsonWhileArriving = false;
    // With it, takes that list's elements stretch by stretch as they are read, in
    // their order, on a worker; the answer's `json` then holds none of them. A short
    // answer, read at its end, comes whole in `body` as without it.
    std::function<void(nlohmann::ordered_json::array_t)> jsonStretches;

    // The value of `name` (case-insensitive), empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
    void setHeader(const QByteArray &name, const QByteArray &value);
};

struct CloudHttpResponse
{
    int status = 0;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // The body's JSON list when it was read while arriving; `body` is empty then.
    std::optional<nlohmann::ordered_json> json;

    [[nodiscard]] bool ok() const { return status >= 200 && status < 300; }
};

} // namespace hortana::infrastructure
