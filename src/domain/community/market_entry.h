// A market board entry (an offer, a request or an event) and the same with
// its author's public name and avatar.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

struct MarketEntry
{
    QString id; // empty until stored
    QString userId;
    QDateTime createdAt;
    bool isOffer = true;
    QString title;
    QString description;
    QString postalCode;
    QString countryCode;
    double latitude = 0.0;
    double longitude = 0.0;
    QString category; // "event" marks an event
    std::optional<QDateTime> availableUntil;
    QStringList imageUrls;

    // The row written on insert and update; no "id" while it is empty.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

struct MarketEntryWithUser : MarketEntry
{
    QString userNickname;
    std::optional<QString> userAvatarUrl;

    // A row with its author embedded under "users". Throws MapReadError for a
    // missing required value or a creation time that does not parse.
    [[nodiscard]] static MarketEntryWithUser fromJson(const nlohmann::ordered_json &map);
};

} // namespace hortana::domain
